#include "DocumentName.h"

#include "FormPages.h"
#include "Registers.h"
#include "ReportCatalog.h"
#include "ReportRun.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// The words of a name joined for each use: with '_' in file names, with blanks in titles and
// sheet names.
DocumentName fromParts(const QString &titleHead, const QStringList &parts,
                       const QString &fiscalYear) {
    const QString year = yearText(fiscalYear);
    QStringList fileParts{parts.first(), year};
    fileParts << parts.mid(1);
    QStringList titleParts{titleHead, year};
    titleParts << parts.mid(1);
    return {titleParts.join(u' '), safeFileName(fileParts.join(u'_')),
            safeSheetName(parts.join(u' '))};
}

// The amount band items of the ledger window's "金額(万)" group, as a name part.
QString bandPart(int band) {
    switch (band) {
    case 1:
        return u"2500万円以上"_s;
    case 2:
        return u"4500万円以上"_s;
    default:
        return QString();
    }
}

} // namespace

DocumentName documentName(const RunSpec &run, const QString &fiscalYear) {
    // The title the page prints: the one the run sets on it, or the page's own.
    QString title;
    for (const auto &[label, text] : run.captions()) {
        if (label == TitleLabel)
            title = text;
    }
    if (title.isEmpty())
        title = makeReportPage(run.form().page).title();
    return fromParts(title, run.nameParts(), fiscalYear);
}

DocumentName documentName(const RegisterDef &def, const QString &fiscalYear,
                          const RegisterChoice &choice) {
    QStringList parts{def.shortName};
    if (!choice.inspector.isEmpty())
        parts << choice.inspector;
    if (choice.month >= 1 && choice.month <= 12)
        parts << QString::number(choice.month) + u"月"_s;
    if (const QString band = bandPart(choice.band); !band.isEmpty())
        parts << band;
    return fromParts(def.caption, parts, fiscalYear);
}

QString safeFileName(const QString &name) {
    static const QString refused = u"\\/:*?\"<>|"_s;
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name)
        safe += refused.contains(c) || c.unicode() < 0x20 ? u'_' : c;
    while (!safe.isEmpty() && (safe.endsWith(u' ') || safe.endsWith(u'.')))
        safe.chop(1);
    return safe;
}

QString safeSheetName(const QString &name) {
    static const QString refused = u"[]:*?/\\"_s;
    QString safe;
    for (const QChar c : name)
        safe += refused.contains(c) ? u'_' : c;
    auto trimApostrophes = [](QString &s) {
        while (s.startsWith(u'\''))
            s.remove(0, 1);
        while (s.endsWith(u'\''))
            s.chop(1);
    };
    trimApostrophes(safe);
    if (safe.size() > 31) {
        // Never half a surrogate pair.
        safe.truncate(safe.at(30).isHighSurrogate() ? 30 : 31);
        trimApostrophes(safe);
    }
    return safe.isEmpty() ? u"Sheet1"_s : safe;
}
