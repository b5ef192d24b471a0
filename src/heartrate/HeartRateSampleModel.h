// The samples of the heart-rate window's list, as a small table model of two
// columns ("Heart Rate", "Duration") that a view shows, so a list of a
// hundred thousand samples is filled in one go.
#pragma once

#include "heartrate/HeartRateMath.h"

#include <QAbstractTableModel>
#include <optional>

namespace qv {

class HeartRateSampleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QList<HeartRateSample>& samples() const { return samples_; }
    // The samples in their stored form (JoinSamples), joined once until they change.
    const QString& storedText() const;
    void setSamples(QList<HeartRateSample> samples);
    // The samples' own lengths in their stored form (JoinDurations).
    QString storedDurations() const { return JoinDurations(samples_); }
    // The samples of a stored text (SplitSamples) with their stored lengths
    // (SetDurations); the text is kept as their stored form when joining them
    // gives it back.
    void setStoredText(const QString& stored, const QString& durations = QString());
    void append(const HeartRateSample& sample);
    void remove(int row);
    void clear() { setSamples({}); }

private:
    void changed() { joined_.reset(); }

    QList<HeartRateSample> samples_;
    mutable std::optional<QString> joined_;
};

} // namespace qv
