#include "screens/format/number_input_validator.h"

#include "screens/format/formatters.h"

#include <QEvent>

namespace skyreckon::screens {

namespace {

// Drops the characters that are not part of a number from input[from, to), moving the cursor
// back by the dropped characters before it.
void filterSpan(QString& input, int& position, qsizetype from, qsizetype to) {
    qsizetype kept = from;
    int droppedBeforeCursor = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (!isNumberCharacter(input.at(i))) {
            if (i < position) ++droppedBeforeCursor;
            continue;
        }
        input[kept++] = input.at(i);
    }
    if (kept != to) {
        input.remove(kept, to - kept);
        position -= droppedBeforeCursor;
    }
}

}  // namespace

QValidator::State NumberInputValidator::validate(QString& input, int& position) const {
    if (m_field.isNull()) {
        filterSpan(input, position, 0, input.size());
        return Acceptable;
    }
    // Outside a typed, pasted or dropped input the text was set from the model: kept as it is.
    if (m_userInputDepth == 0) return Acceptable;
    // Typed, pasted or dropped: only the characters that differ from the text before the input
    // (between the unchanged start and the unchanged end) are the new ones.
    const QString& before = m_textBeforeUserInput;
    qsizetype start = 0;
    while (start < input.size() && start < before.size() && input.at(start) == before.at(start))
        ++start;
    qsizetype end = input.size();
    qsizetype beforeEnd = before.size();
    while (end > start && beforeEnd > start && input.at(end - 1) == before.at(beforeEnd - 1)) {
        --end;
        --beforeEnd;
    }
    filterSpan(input, position, start, end);
    return Acceptable;
}

void NumberInputValidator::classBegin() {
    // QML creates the validator as a child of the field it is assigned to.
    watch(parent());
}

void NumberInputValidator::watch(QObject* field) {
    if (field == nullptr || field->metaObject()->indexOfProperty("text") < 0) return;
    m_field = field;
    field->installEventFilter(this);
}

bool NumberInputValidator::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_field) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
            break;
        default:
            return false;
    }
    // The field handles the input here, so that every change of its text during it is known as
    // the navigator's; then the event counts as delivered.
    const QString outerBefore = m_textBeforeUserInput;
    m_textBeforeUserInput = watched->property("text").toString();
    ++m_userInputDepth;
    watched->event(event);
    --m_userInputDepth;
    m_textBeforeUserInput = outerBefore;
    return true;
}

}  // namespace skyreckon::screens
