// The script component: evaluates an arithmetic expression of decimal numbers
// with + - * /, unary minus and parentheses, answering the value as decimal
// text, or the empty text for anything else (a word, a bracketed name left in
// the text, a division by zero, any non-finite result).
#pragma once

#include <QString>
#include <memory>

namespace mu {
class Parser;
}

class ExpressionEvaluator {
public:
    ExpressionEvaluator();
    ~ExpressionEvaluator();
    ExpressionEvaluator(const ExpressionEvaluator&) = delete;
    ExpressionEvaluator& operator=(const ExpressionEvaluator&) = delete;

    QString evaluateExpression(const QString& expression);

private:
    std::unique_ptr<mu::Parser> parser_;
};
