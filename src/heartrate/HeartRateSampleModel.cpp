/*
 * Holds the sample list and tells attached views about each change, while caching the
 * tab-separated text that is saved. The changing methods alter the list and drop the cached text
 * between the begin and end calls of the Qt model, and storedText joins it again when next asked.
 */
#include "heartrate/HeartRateSampleModel.h"

namespace qv {

int HeartRateSampleModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(samples_.size());
}

int HeartRateSampleModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant HeartRateSampleModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= samples_.size()) return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const HeartRateSample& s = samples_[index.row()];
    return index.column() == 0 ? s.rate : s.duration;
}

QVariant HeartRateSampleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? QStringLiteral("Heart Rate") : QStringLiteral("Duration");
}

const QString& HeartRateSampleModel::storedText() const
{
    if (!joined_) joined_ = JoinSamples(samples_);
    return *joined_;
}

void HeartRateSampleModel::setSamples(QList<HeartRateSample> samples)
{
    beginResetModel();
    samples_ = std::move(samples);
    // Dropped before endResetModel(), so a slot that answers the reset and asks for storedText()
    // gets the new text.
    changed();
    endResetModel();
}

void HeartRateSampleModel::setStoredText(const QString& stored, const QString& durations)
{
    QList<HeartRateSample> samples = SplitSamples(stored);
    SetDurations(samples, durations);
    // setSamples drops the cached text, so the stored text can be kept only after this call.
    setSamples(std::move(samples));
    // Every sample is followed by its TAB in the stored form, so only an
    // empty text or one ending in a TAB comes back whole.
    if (stored.isEmpty() || stored.endsWith(QLatin1Char('\t'))) joined_ = stored;
}

void HeartRateSampleModel::append(const HeartRateSample& sample)
{
    const int row = int(samples_.size());
    beginInsertRows(QModelIndex(), row, row);
    samples_.append(sample);
    changed();
    endInsertRows();
}

void HeartRateSampleModel::remove(int row)
{
    // Checked before beginRemoveRows(), which must not be called with a row that does not exist.
    if (row < 0 || row >= samples_.size()) return;
    beginRemoveRows(QModelIndex(), row, row);
    samples_.removeAt(row);
    changed();
    endRemoveRows();
}

} // namespace qv
