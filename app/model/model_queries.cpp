// What the screens read of the model's results: the chart's lines, and each result as a QVariant
// (undefined when absent) for QML.
#include "model/observation_model.h"

namespace skyreckon::model {

using namespace skyreckon::binding;

QList<PlotLine> ObservationModel::starPlotLines() const {
    QList<PlotLine> lines;
    lines.reserve(m_reducedSights.size());
    for (qsizetype i = 0; i < m_reducedSights.size(); ++i) {
        const ReducedSight& sight = m_reducedSights[i];
        const QString label = i < m_reducedRows.size() ? m_reducedRows[i]->plotName()
                                                       : QStringLiteral("#%1").arg(sight.body());
        const bool doubtful = m_fixQuality && m_fixQuality->hasResiduals &&
                              std::size_t(i) < kMaxQualitySights &&
                              m_fixQuality->check[std::size_t(i)] == SightCheck::Doubtful;
        lines.append(PlotLine(label, sight.zn_deg(), sight.intercept_nm(), doubtful));
    }
    return lines;
}

QList<PlotLine> ObservationModel::sunPlotLineList() const {
    if (!m_sunSight) return {};
    const ReducedSight& sight = m_sunSight->sight();
    return {PlotLine(QStringLiteral("\u2600 Sun"), sight.zn_deg(), sight.intercept_nm())};
}

namespace {
template <class T>
QVariantList toVariantList(const QList<T>& values) {
    QVariantList list;
    list.reserve(values.size());
    for (const T& value : values) list.append(QVariant::fromValue(value));
    return list;
}

template <class T>
QVariant toVariant(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}
}  // namespace

QVariantList ObservationModel::plotLines() const {
    return toVariantList(starPlotLines());
}

QVariantList ObservationModel::sunPlotLines() const {
    return toVariantList(sunPlotLineList());
}

QVariant ObservationModel::skyValue() const {
    return toVariant(m_sky);
}
QVariant ObservationModel::sunPanelValue() const {
    return toVariant(m_sunPanel);
}
QVariantList ObservationModel::reducedSightList() const {
    return toVariantList(m_reducedSights);
}
QVariant ObservationModel::fixValue() const {
    return toVariant(m_fix);
}
QVariant ObservationModel::observerValue() const {
    return toVariant(m_observer);
}
QVariant ObservationModel::sunSightValue() const {
    return toVariant(m_sunSight);
}

QVariant ObservationModel::fixTimeValue() const {
    return m_fixTime ? QVariant(qint64(*m_fixTime)) : QVariant();
}

QList<QObject*> ObservationModel::starRowObjects() const {
    return QList<QObject*>(starRows().cbegin(), starRows().cend());
}

QList<QObject*> ObservationModel::bodyRowObjects() const {
    return QList<QObject*>(bodyRows().cbegin(), bodyRows().cend());
}

QVariant ObservationModel::moonPlanetsValue() const {
    return toVariant(m_moonPlanets);
}

}  // namespace skyreckon::model
