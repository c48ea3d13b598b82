// The filter of every number field, as the text input calls it for each edit and paste: the text
// keeps exactly its digits, points, commas, minus and plus signs in order, the edit is never
// refused, and the cursor stays behind the same kept character it followed.
#include "fuzz_texts.h"
#include "screens/format/formatters.h"
#include "screens/format/number_input_validator.h"

using namespace skyreckon::screens;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const QString typed = fuzz::anyText(in, 64);
    const int cursor = in.ConsumeIntegralInRange<int>(0, int(typed.size()));

    QString text = typed;
    int position = cursor;
    static const skyreckon::screens::NumberInputValidator validator;
    const QValidator::State state = validator.validate(text, position);

    FUZZ_CHECK(state == QValidator::Acceptable, "edit refused");
    FUZZ_CHECK(text == skyreckon::screens::filterNumberText(typed), "%s filtered to %s",
               fuzz::printable(typed).c_str(), fuzz::printable(text).c_str());
    QString expected;
    int keptBeforeCursor = 0;
    for (int i = 0; i < typed.size(); ++i) {
        const char16_t c = typed[i].unicode();
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-' || c == u'+') {
            expected.append(typed[i]);
            if (i < cursor) ++keptBeforeCursor;
        }
    }
    FUZZ_CHECK(text == expected, "%s filtered to %s", fuzz::printable(typed).c_str(),
               fuzz::printable(text).c_str());
    FUZZ_CHECK(position == keptBeforeCursor && position >= 0 && position <= text.size(),
               "cursor %d in %s moved to %d", cursor, fuzz::printable(typed).c_str(), position);
    return 0;
}
