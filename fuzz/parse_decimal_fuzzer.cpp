// parseDecimal, the reading of every decimal input, against a plain reference: after trimming
// white space and reading "," as ".", a number is an optional sign and digits with at most one
// point, digits on at least one side; its value is what the C library's strtod makes of that
// same text (correctly rounded, infinity beyond a double's range).
#include "fuzz_texts.h"
#include "model/input_reading.h"

#include <QtCore/qregularexpression.h>

#include <cstdlib>

using namespace skyreckon::model;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const QString text = fuzz::anyText(in, 80);
    const std::optional<double> value = parseDecimal(text);

    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    QString normal = text.trimmed();
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
    const bool isNumber = number.match(normal).hasMatch();
    FUZZ_CHECK(value.has_value() == isNumber, "%s read as %s", fuzz::printable(text).c_str(),
               value ? "a number" : "no number");
    if (!isNumber) return 0;
    const QByteArray latin = normal.toLatin1();
    const double expected = std::strtod(latin.constData(), nullptr);
    FUZZ_CHECK(*value == expected && std::signbit(*value) == (normal.front() == QLatin1Char('-')),
               "%s read as %.17g, expected %.17g", fuzz::printable(text).c_str(), *value, expected);
    return 0;
}
