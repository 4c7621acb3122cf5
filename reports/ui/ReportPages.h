#pragma once

#include "Page.h"
#include "ReportRun.h"

#include <QMap>
#include <QWidget>

class LedgerFile;

// The window that carries the report pages (Form2). It is never shown: it keeps the page
// definitions QuickRep1 … QuickRep11 with the captions the runs set on them, and the
// table component ADOTable_Ksum1 on the open file's connection.
class ReportPages : public QWidget {
    Q_OBJECT
public:
    explicit ReportPages(LedgerFile &file, QWidget *parent = nullptr);

    // The page of that name. Throws EngineError when the page is not there.
    Page &page(const QString &name);
    bool hasPage(const QString &name) const { return m_pages.contains(name); }
    QStringList pageNames() const { return m_pages.keys(); }

    // Sets a label's caption on a page; false when the page or the label is not there.
    bool setCaption(const QString &pageName, const QString &labelName, const QString &text);

    ReportTable &ADOTable_Ksum1() { return m_ksum1; }

private:
    QMap<QString, Page> m_pages;
    ReportTable m_ksum1;
};
