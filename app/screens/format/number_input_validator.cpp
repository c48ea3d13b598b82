#include "number_input_validator.h"

#include "formatters.h"

namespace skyreckon::screens {

QValidator::State NumberInputValidator::validate(QString& input, int& position) const {
    int kept = 0;
    int keptBeforeCursor = 0;
    for (int i = 0; i < input.size(); ++i) {
        if (!isNumberCharacter(input.at(i))) continue;
        if (i < position) ++keptBeforeCursor;
        input[kept++] = input.at(i);
    }
    if (kept != input.size()) {
        input.truncate(kept);
        position = keptBeforeCursor;
    }
    return Acceptable;
}

}  // namespace skyreckon::screens
