// The filter of every NumberField: typed and pasted text keeps its digits, points, commas, minus
// and plus signs and drops every other character, so a paste of "50°12.0′ N" leaves "5012.0".
// Qt's text input lets a validator rewrite the text in place, which is how characters are dropped
// rather than the whole edit being refused.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QValidator>

namespace skyreckon::screens {

class NumberInputValidator : public QValidator {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit NumberInputValidator(QObject* parent = nullptr) : QValidator(parent) {}

    State validate(QString& input, int& position) const override;
};

}  // namespace skyreckon::screens
