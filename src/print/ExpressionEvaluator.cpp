#include "print/ExpressionEvaluator.h"

#include <QLocale>
#include <cmath>
#include <muParser.h>

namespace {

// Long enough for any formula over substituted cells; bounds the work of one call.
constexpr qsizetype maximumLength = 100000;

// The parser knows functions, constants and more operators than the arithmetic
// the module allows: the text is checked against that arithmetic first.
bool onlyArithmetic(const QString& expression) {
    bool digit = false;
    for (const QChar character : expression) {
        const char16_t c = character.unicode();
        if (c >= '0' && c <= '9') {
            digit = true;
            continue;
        }
        if (c != '.' && c != '+' && c != '-' && c != '*' && c != '/' && c != '(' && c != ')' && c != ' ' &&
            c != '\t')
            return false;
    }
    return digit;
}

} // namespace

ExpressionEvaluator::ExpressionEvaluator() : parser_(std::make_unique<mu::Parser>()) {}

ExpressionEvaluator::~ExpressionEvaluator() = default;

QString ExpressionEvaluator::evaluateExpression(const QString& expression) {
    if (expression.size() > maximumLength || !onlyArithmetic(expression))
        return {};
    try {
        parser_->SetExpr(expression.toStdString());
        const double value = parser_->Eval();
        if (!std::isfinite(value))
            return {};
        return QString::number(value == 0 ? 0.0 : value, 'f', QLocale::FloatingPointShortest);
    } catch (...) {
        return {};
    }
}
