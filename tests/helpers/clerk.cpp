// A second clerk for the tests, in a process of its own: registers cases through the ledger
// window's own registration, or holds the file's write lock, on the DB.mdb of a folder.
//
//   kensa_clerk register DIR COUNT NAME  registers COUNT cases named NAME-1 … on the first
//                                        inspector's tab; prints "written" or "refused" and
//                                        the message for each
//   kensa_clerk hold DIR SPILL           begins a write, changes rows without committing
//                                        (SPILL 1: so many that the engine writes uncommitted
//                                        pages into the file), prints "holding" and waits
//                                        for a line on stdin, then rolls back
#include "Database.h"
#include "LedgerWindow.h"
#include "Prompter.h"

#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Answers Yes to every question and keeps the last message.
class AnsweringPrompter : public Prompter {
public:
    bool show(const Prompt &prompt) override {
        last = prompt.text;
        return true;
    }
    QString last;
};

void print(const QString &line) {
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int registerCases(const QString &dir, int count, const QString &name) {
    QDir::setCurrent(dir);
    AnsweringPrompter prompter;
    Prompter::install(&prompter);
    LedgerFile file;
    LedgerWindow window(file);
    window.show();
    window.inspectorTabs()->setCurrentIndex(1);
    window.tabChanged(1);
    for (int i = 1; i <= count; ++i) {
        window.setBoxText(Box::Edit1, QString());
        window.setBoxText(Box::Edit6, name + u'-' + QString::number(i));
        prompter.last.clear();
        window.Dat_Append();
        const bool written = prompter.last == u"台帳に新規登録しました"_s;
        print((written ? u"written "_s : u"refused "_s) +
              QString(prompter.last).replace(u'\r', u' '));
    }
    Prompter::install(nullptr);
    return 0;
}

int hold(const QString &dir, bool spill) {
    Database db;
    db.open(QDir(dir).filePath(u"DB.mdb"_s));
    if (spill)
        db.exec(u"PRAGMA cache_size = 4"_s);
    db.exec(u"BEGIN IMMEDIATE"_s);
    const int rows = spill ? 3000 : 1;
    for (int i = 0; i < rows; ++i)
        db.exec(u"INSERT INTO 10工事検査台帳 (年度, 工事名) VALUES (2011, '"_s +
                QString(200, u'仮') + u"')"_s);
    print(u"holding"_s);
    std::string line;
    std::getline(std::cin, line);
    db.exec(u"ROLLBACK"_s);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() == 4 && args.at(0) == u"register"_s)
        return registerCases(args.at(1), args.at(2).toInt(), args.at(3));
    if (args.size() == 3 && args.at(0) == u"hold"_s)
        return hold(args.at(1), args.at(2) == u"1"_s);
    return 2;
}
