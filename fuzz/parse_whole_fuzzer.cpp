// parseWhole, the reading of every hour, minute, second and date part, against a plain
// reference: after trimming white space, an optional sign and decimal digits only, whose value
// fits a signed 64-bit integer (strtoll without a range error).
#include "fuzz_texts.h"
#include "model/input_reading.h"

#include <QtCore/qregularexpression.h>

#include <cerrno>
#include <cstdlib>

using namespace skyreckon::model;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const QString text = fuzz::anyText(in, 30);
    const std::optional<std::int64_t> value = parseWhole(text);

    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString normal = text.trimmed();
    bool expectNumber = whole.match(normal).hasMatch();
    long long expected = 0;
    if (expectNumber) {
        const QByteArray latin = normal.toLatin1();
        errno = 0;
        expected = std::strtoll(latin.constData(), nullptr, 10);
        expectNumber = errno != ERANGE;
    }
    FUZZ_CHECK(value.has_value() == expectNumber, "%s read as %s", fuzz::printable(text).c_str(),
               value ? "a number" : "no number");
    if (value)
        FUZZ_CHECK(*value == expected, "%s read as %lld, expected %lld",
                   fuzz::printable(text).c_str(), (long long)*value, expected);
    return 0;
}
