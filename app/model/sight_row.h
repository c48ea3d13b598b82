// StarSightRow: one entry row of the Stars tab, for a proposed star or for a body the navigator
// added.
//
// A proposed star's row holds the star with its predicted position, the five texts typed for its
// sight, the Exclude flag, and the star's reduced sight from the last Compute fix. A row of an
// added body (ObservationModel::addBody) is the same kind of row: its `star` holds the body's name
// and its place at the computed instant (its number is the added body's code, never a core body
// number), `addedBody` its place in the chooser (-1 for a proposed star), `notice` what makes it a
// poor or impossible sight at that instant, and after a fix `latitude` and `latitudeLabel` the
// latitude a sight of Polaris or of the Sun at noon gives alone.
//
// Every property notifies when its value changes: textsChanged for the five texts (typed, marked,
// restored), excludedChanged, reducedChanged for the reduced sight and what comes with it
// (`intercept`, `residual`: NM from the fix to the line, positive toward the star, undefined below
// three sights or when the lines do not cross well; `doubtful`: the line lies too far from the
// fix of the other sights), bodyChanged for the body and its place. QML writes the texts only;
// the rest is the model's to set (ObservationModel::setExcluded and the operations).
#pragma once

#include "binding/core_values.h"
#include "model/added_body.h"
#include "model/sight_mark.h"
#include "model/sight_shots.h"
#include "model/sight_texts.h"

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace skyreckon::model {

class StarSightRow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Star rows are created by ObservationModel.compute()")
    Q_PROPERTY(skyreckon::binding::StarEntry star READ star NOTIFY bodyChanged)
    Q_PROPERTY(int addedBody READ addedBodyIndex NOTIFY bodyChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY bodyChanged)
    Q_PROPERTY(bool placed READ placed NOTIFY bodyChanged)  // false: no place (outside the years)
    Q_PROPERTY(QVariant latitude READ latitudeValue NOTIFY reducedChanged)  // degrees | undefined
    Q_PROPERTY(QString latitudeLabel READ latitudeLabel NOTIFY reducedChanged)
    Q_PROPERTY(QString altDegText READ altDegText WRITE setAltDegText NOTIFY textsChanged)
    Q_PROPERTY(QString altMinText READ altMinText WRITE setAltMinText NOTIFY textsChanged)
    Q_PROPERTY(QString hourText READ hourText WRITE setHourText NOTIFY textsChanged)
    Q_PROPERTY(QString minuteText READ minuteText WRITE setMinuteText NOTIFY textsChanged)
    Q_PROPERTY(QString secondText READ secondText WRITE setSecondText NOTIFY textsChanged)
    Q_PROPERTY(bool excluded READ excluded NOTIFY excludedChanged)
    Q_PROPERTY(QVariant reduced READ reducedValue NOTIFY reducedChanged)  // ReducedSight | undef.
    Q_PROPERTY(QVariant intercept READ interceptValue NOTIFY reducedChanged)  // NM | undefined
    Q_PROPERTY(QVariant residual READ residualValue NOTIFY reducedChanged)    // NM | undefined
    Q_PROPERTY(bool doubtful READ doubtful NOTIFY reducedChanged)
    // The run of shots of this sight (the first shot is the five texts above).
    Q_PROPERTY(skyreckon::model::SightShots* shots READ shots CONSTANT)
public:
    // A proposed star's row with the computed instant's hour and minute, second "00" and no
    // altitude.
    StarSightRow(binding::StarEntry star, QString hourText, QString minuteText,
                 QObject* parent = nullptr);

    binding::StarEntry star() const { return m_star; }
    const std::optional<AddedBody>& added() const { return m_added; }
    int addedBodyIndex() const { return m_added ? static_cast<int>(*m_added) : -1; }
    QString notice() const { return m_notice; }
    bool placed() const { return m_placed; }
    // The line's label on the chart: the star's name, or the added body's short name.
    QString plotName() const;
    const std::optional<double>& latitude() const { return m_latitude; }
    QVariant latitudeValue() const;
    QString latitudeLabel() const;
    QString altDegText() const { return m_texts.altDeg; }
    QString altMinText() const { return m_texts.altMin; }
    QString hourText() const { return m_texts.hour; }
    QString minuteText() const { return m_texts.minute; }
    QString secondText() const { return m_texts.second; }
    const SightTexts& texts() const { return m_texts; }
    bool excluded() const { return m_excluded; }
    const std::optional<binding::ReducedSight>& reduced() const { return m_reduced; }
    QVariant reducedValue() const;
    QVariant interceptValue() const;
    const std::optional<double>& residual() const { return m_residual; }
    QVariant residualValue() const;
    bool doubtful() const { return m_doubtful; }
    SightShots* shots() const { return m_shots; }

    // Typing: each drops the undo of the last mark.
    void setAltDegText(const QString& text) { type(m_texts.altDeg, text); }
    void setAltMinText(const QString& text) { type(m_texts.altMin, text); }
    void setHourText(const QString& text) { type(m_texts.hour, text); }
    void setMinuteText(const QString& text) { type(m_texts.minute, text); }
    void setSecondText(const QString& text) { type(m_texts.second, text); }

    // ----- set by the model (its operations, Mark and a restored session)
    // All five texts at once, as a restored session had them (the undo of a mark goes).
    void setTexts(const SightTexts& texts);
    void setExcludedFlag(bool value);
    void setReduced(const std::optional<binding::ReducedSight>& sight,
                    std::optional<double> residual, bool doubtful,
                    std::optional<double> latitude = std::nullopt);
    // An added body's choice and its place (or why it has none) at the computed instant.
    void setBody(AddedBody body, std::optional<binding::BodyPosition> place, QString notice);
    // A proposed star's place worked again (another almanac).
    void setStarPlace(binding::BodyPosition place);
    // Mark: the marked time becomes the time texts, and the texts before it the undo; undoing
    // gives them back once (false when there is nothing to undo).
    void markTime(const TimeTexts& marked);
    bool undoMark();

signals:
    void textsChanged();
    void excludedChanged();
    void reducedChanged();
    void bodyChanged();

private:
    void type(QString& field, const QString& text);
    void setTimeTexts(const TimeTexts& texts);

    binding::StarEntry m_star;
    SightTexts m_texts;
    bool m_excluded = false;
    std::optional<binding::ReducedSight> m_reduced;
    std::optional<double> m_residual;
    bool m_doubtful = false;
    MarkUndo m_markUndo;
    std::optional<AddedBody> m_added;
    QString m_notice;
    bool m_placed = true;
    std::optional<double> m_latitude;
    SightShots* m_shots;  // a child
};

}  // namespace skyreckon::model
