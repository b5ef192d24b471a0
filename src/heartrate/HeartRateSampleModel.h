// The samples of the heart-rate window's list, as a small table model of two
// columns ("Heart Rate", "Duration") that a view shows, so a list of a
// hundred thousand samples is filled in one go.
#pragma once

#include "heartrate/HeartRateMath.h"

#include <QAbstractTableModel>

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
    void setSamples(QList<HeartRateSample> samples);
    void append(const HeartRateSample& sample);
    void remove(int row);
    void clear() { setSamples({}); }

private:
    QList<HeartRateSample> samples_;
};

} // namespace qv
