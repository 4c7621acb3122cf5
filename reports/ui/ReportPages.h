#pragma once

#include "Page.h"
#include "ReportRun.h"

#include <QMap>
#include <QWidget>

class LedgerFile;

// The window that carries the report pages (Form2). It is never shown: it keeps the page
// definitions QuickRep1 … QuickRep11, the contractor record and the ranking of works, with the
// captions the runs set on them, and the table component ADOTable_Ksum1 on the open file's
// connection.
class ReportPages : public QWidget {
    Q_OBJECT
public:
    explicit ReportPages(LedgerFile &file, QWidget *parent = nullptr);

    // The page, with the captions the last run set on it.
    Page &page(PageId id) { return m_pages[int(id)]; }

    ReportTable &ADOTable_Ksum1() { return m_ksum1; }

private:
    QList<Page> m_pages; // by PageId
    ReportTable m_ksum1;
};
