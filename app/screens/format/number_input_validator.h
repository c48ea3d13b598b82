// The filter of every NumberField: typed and pasted text keeps its digits, points, commas, minus
// and plus signs and drops every other character, so a paste of "50°12.0′ N" leaves "5012.0".
// Qt's text input lets a validator rewrite the text in place, which is how characters are dropped
// rather than the whole edit being refused.
//
// Qt runs the validator on every change of the text, also when the text is set from the model,
// and reports a rewrite as an edit. Inside a field (the validator's parent in QML) only what the
// navigator types, pastes or drops is filtered: the validator watches the field's key, input
// method and drop events and, while one is handled, filters the characters it inserted (a paste is
// Ctrl+V, a key press, or the input method's). A text set from the model ("50.300N" as stored) is
// accepted as it is, so it is shown and kept as stored. Without a parent field (a validator on
// its own) every text is filtered.
#pragma once

#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QValidator>

namespace skyreckon::screens {

class NumberInputValidator : public QValidator, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    explicit NumberInputValidator(QObject* parent = nullptr) : QValidator(parent) {}

    State validate(QString& input, int& position) const override;

    void classBegin() override;
    void componentComplete() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* field);

    QPointer<QObject> m_field;      // the text field whose input is filtered
    int m_userInputDepth = 0;       // > 0 while the field handles a typed, pasted or dropped input
    QString m_textBeforeUserInput;  // the field's text when that input came
};

}  // namespace skyreckon::screens
