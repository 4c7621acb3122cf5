#pragma once

#include <QString>
#include <stdexcept>

// The one failure type of the store: it carries the engine's own message.
// Unguarded reads let it travel up to the event dispatch, where it is shown as an
// error box; guarded writes catch it and show their own message instead.
class EngineError : public std::runtime_error {
public:
    // What the failure means for the clerk, as the engine's dialect reads its error code.
    enum class Kind {
        Other,
        Busy,           // another program holds the ledger longer than the connection waits
        DiskFull,       // the disk (or the server's) has no room for the write, or refused it
        ConnectionLost, // the server cannot be reached or ended the session
        ReadOnly,       // the ledger was opened for reading only (its definition differs)
    };

    explicit EngineError(const QString &message, Kind kind = Kind::Other)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_kind(kind) {}
    QString message() const { return m_message; }
    Kind kind() const { return m_kind; }

private:
    QString m_message;
    Kind m_kind;
};
