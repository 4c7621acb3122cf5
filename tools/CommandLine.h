#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The companion's options, read in one place for every command. Each command names the
// options it takes from one table; every option is "--name VALUE" or a flag "--name". The
// words that are not options (a FORM, a DIR, a file) are kept in order.
class CommandLine {
public:
    // Reads `args` (the words after the command's name) for a command that takes `options`
    // and at most `maxWords` plain words. Returns the error text for an unknown option, a
    // missing value, an option given twice or a word too many; nothing when all is right.
    std::optional<QString> parse(const QStringList &args, const QStringList &options, int maxWords);

    bool has(const QString &option) const { return m_values.contains(option); }
    // The option's value; `fallback` when it was not given (a flag's value is empty).
    QString value(const QString &option, const QString &fallback = QString()) const {
        return m_values.value(option, fallback);
    }
    const QStringList &words() const { return m_words; }
    QString word(int i) const { return m_words.value(i); }

    // --year into `year`: a fiscal year from 1989 to 9999, blanks around it allowed, as its
    // plain number; this fiscal year when the option is absent. The error text otherwise.
    std::optional<QString> fiscalYear(QString &year) const;
    // The option's value into `number` when it is a whole number within [low, high]; `number`
    // stays as it is when the option is absent. The error text when it is not such a number.
    std::optional<QString> number(const QString &option, qint64 low, qint64 high,
                                  std::optional<qint64> &number) const;
    // --db into `location`: the ledger the command works on, a file path or a server
    // address; without the option, the working folder's ledger (DB.mdb, or the server
    // database its kensa.ini names). The error text when the folder names none.
    std::optional<QString> ledger(QString &location) const;
    // Why the ledger at `location` cannot be opened as it is (a missing file, a file of the
    // old program); nothing for a server address, which only the server can judge.
    static std::optional<QString> unopenable(const QString &location);

    // A whole number within [low, high]; nothing otherwise.
    static std::optional<qint64> numberIn(const QString &text, qint64 low, qint64 high);

private:
    QMap<QString, QString> m_values;
    QStringList m_words;
};
