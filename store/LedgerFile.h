#pragma once

#include "Database.h"
#include "TableDataset.h"

// The open ledger file: the one connection (ADOConnection1) and every dataset on it. Made
// once by the program and handed to each window, so that a window reaches the file
// through this object and never through another window.
class LedgerFile {
public:
    LedgerFile();
    LedgerFile(const LedgerFile &) = delete;
    LedgerFile &operator=(const LedgerFile &) = delete;

    Database &database() { return m_db; }       // ADOConnection1
    Query &temp() { return m_temp; }            // ADOQuery_Temp: reads and master writes
    Query &sections() { return m_ka; }          // ADOQuery_Ka: section and supervisor lists
    LedgerDataset &list() { return m_list; }    // ADOTable_Dat: the ledger list
    TableDataset &inspectors() { return m_c1; } // ADOTable_C1 on 20検査員
    TableDataset &seals() { return m_c2; }      // ADOTable_C2 on 21公印
    TableDataset &books() { return m_c3; }      // ADOTable_C3 on 22諸定義

    // Forgets every dataset's rows and closes the connection (the next read opens it again).
    void closeAll();

private:
    Database m_db;
    Query m_temp{m_db};
    Query m_ka{m_db};
    LedgerDataset m_list{m_db};
    TableDataset m_c1;
    TableDataset m_c2;
    TableDataset m_c3;
};
