// Any text given to the expression evaluator: the empty text or a finite
// decimal number, never a crash or an exception.
#include "print/ExpressionEvaluator.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ExpressionEvaluator evaluator;
    const QString expression = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString result = evaluator.evaluateExpression(expression);
    if (!result.isEmpty()) {
        bool ok = false;
        const double value = result.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            std::abort();
    }
    return 0;
}
