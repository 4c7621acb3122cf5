/*
 * Picks the engine's dialect from a ledger location and holds what every engine shares: index
 * statements and rendering Sql into the text and bound values that Database executes.
 */
#include "Dialect.h"

#include "Schema.h"

using namespace Qt::Literals::StringLiterals;

bool Dialect::isServerLocation(const QString &location) {
    return location.startsWith(u"postgresql://"_s, Qt::CaseInsensitive) ||
           location.startsWith(u"postgres://"_s, Qt::CaseInsensitive);
}

std::unique_ptr<Dialect> Dialect::forLocation(const QString &location) {
    if (isServerLocation(location))
        return std::make_unique<PostgresDialect>();
    return std::make_unique<EmbeddedDialect>();
}

void Dialect::prepareSession(Database &) const {}

QString Dialect::createIndex(const Schema::Table &table, const Schema::Index &index) const {
    QStringList columns;
    for (const QString &c : index.columns)
        columns.append(quoteName(c));
    // IF NOT EXISTS lets the same index definitions run again on a ledger that already has them.
    return u"CREATE INDEX IF NOT EXISTS "_s + quoteName(index.name) + u" ON "_s +
           quoteName(table.name) + u" ("_s + columns.join(u", "_s) + u')';
}

Dialect::Rendered Dialect::render(const Sql &sql) const {
    Rendered r;
    for (const Sql::Part &p : sql.parts()) {
        switch (p.kind) {
        case Sql::Kind::Text:
        case Sql::Kind::Number:
        case Sql::Kind::Engine:
            r.text += p.text;
            break;
        case Sql::Kind::Name:
            r.text += quoteName(p.text);
            break;
        // Each value becomes a '?' mark with its value appended in order, so marks and values stay
        // paired; "ID = " then 5 renders as "ID = ?" with values [5].
        case Sql::Kind::Value:
            r.text += u'?';
            r.values.append(p.bound);
            break;
        }
    }
    return r;
}
