// The list kept up with the other clerks' writes without disturbing this clerk's place.
#include "LedgerWindow.h"

#include "Database.h"
#include "Dialect.h"
#include "EngineError.h"
#include "TableDataset.h"

#include <QApplication>
#include <QScrollBar>
#include <QSqlDriver>
#include <QTableView>
#include <QTimer>

namespace {
// How often the file's change counter is read; a server's announcement is acted on at once.
constexpr int WatchMs = 1000;
constexpr int AnnouncedMs = 50;
} // namespace

void LedgerWindow::watchOtherClerks() {
    if (!m_db.isOpen() || m_watch)
        return;
    m_watch = new QTimer(this);
    m_watch->setObjectName(QStringLiteral("OtherClerksWatch"));
    m_watch->setInterval(WatchMs);
    connect(m_watch, &QTimer::timeout, this, &LedgerWindow::checkOtherClerks);
    const Dialect &dialect = m_db.dialect();
    if (!dialect.changeCounter().isEmpty())
        m_dataVersion = m_db.selectNative(dialect.changeCounter()).rows.value(0).value(0);
    else
        subscribe();
    m_session = m_db.sessions();
    m_watch->start();
}

void LedgerWindow::subscribe() {
    QSqlDriver *driver = m_db.connection().driver();
    driver->subscribeToNotification(Dialect::ChangeChannel);
    connect(driver, &QSqlDriver::notification, this, &LedgerWindow::announced,
            Qt::UniqueConnection);
}

void LedgerWindow::announced(const QString &, QSqlDriver::NotificationSource source,
                             const QVariant &) {
    if (source == QSqlDriver::SelfSource)
        return;
    m_othersChanged = true;
    QTimer::singleShot(AnnouncedMs, this, &LedgerWindow::checkOtherClerks);
}

void LedgerWindow::checkOtherClerks() {
    if (!m_list.isOpen())
        return;
    // Connected again after a lost connection: what changed meanwhile is read, and a server
    // is asked again for its announcements.
    if (m_db.sessions() != m_session && m_db.isOpen()) {
        m_session = m_db.sessions();
        m_othersChanged = true;
        try {
            if (m_db.dialect().changeCounter().isEmpty())
                subscribe();
        } catch (const EngineError &) {
        }
    }
    const QString counter = m_db.dialect().changeCounter();
    if (!counter.isEmpty()) {
        try {
            const QVariant version = m_db.selectNative(counter).rows.value(0).value(0);
            if (version != m_dataVersion) {
                m_dataVersion = version;
                m_othersChanged = true;
            }
        } catch (const EngineError &) {
            return; // a busy file: the next tick asks again
        }
    }
    // Never under a question or a message the clerk is answering: the next tick.
    if (!m_othersChanged || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    m_othersChanged = false;
    try {
        refreshKeepingPlace();
    } catch (const EngineError &) {
        m_othersChanged = true;
    }
}

void LedgerWindow::refreshKeepingPlace() {
    QList<QPoint> scrolled;
    for (QTableView *v : std::as_const(m_grids))
        scrolled << QPoint(v->horizontalScrollBar()->value(), v->verticalScrollBar()->value());
    m_list.reread();
    for (int i = 0; i < m_grids.size(); ++i) {
        m_grids.at(i)->horizontalScrollBar()->setValue(scrolled.at(i).x());
        m_grids.at(i)->verticalScrollBar()->setValue(scrolled.at(i).y());
    }
    updateListCaption();
}
