/*
 * Binds the three master datasets to their tables on the one connection, and closes every dataset
 * before that connection.
 */
#include "LedgerFile.h"

using namespace Qt::Literals::StringLiterals;

LedgerFile::LedgerFile()
    : m_c1(m_db, u"20検査員"_s)
    , m_c2(m_db, u"21公印"_s)
    , m_c3(m_db, u"22諸定義"_s) {}

void LedgerFile::closeAll() {
    m_list.close();
    m_temp.close();
    m_ka.close();
    m_c1.close();
    m_c2.close();
    m_c3.close();
    m_db.close();
}
