#pragma once
// DBGrid's data: the column vuv of every record of the result query, one row a record.

#include "dictionary/result_query.h"

#include <QAbstractTableModel>

namespace quillon {

class ResultGridModel : public QAbstractTableModel {
public:
    ResultGridModel(const ResultQuery& query, QObject* parent);

    // The query has a new result (or none).
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const ResultQuery& m_query;
    int m_rows = 0;
};

} // namespace quillon
