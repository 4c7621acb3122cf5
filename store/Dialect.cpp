#include "Dialect.h"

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
        case Sql::Kind::Value:
            r.text += u'?';
            r.values.append(p.bound);
            break;
        }
    }
    return r;
}
