// The housekeeping commands of the ledger window: backup, the delete switch and the paste
// of one spreadsheet row into page ①.
#include "Database.h"
#include "Formats.h"
#include "LedgerWindow.h"
#include "RadioGroup.h"
#include "RecordNavigator.h"
#include "TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {
// The question is compared character for character with what the prompter records, so its
// carriage-return breaks and the leading space of the last sentence are part of the expected text.
const QString BackupQuestion = u"バックアップしますか。\r\r[注意：データベースは切断されます。]"
                               u"\r\r 終了するまで、電源を切らないで下さい。"_s;
// The date in this name is the day that ScopedClock fixes in every backup test here, so each test
// expects exactly this file in the ledger's folder.
const QString BackupName = u"DB(2011年06月10日).MDB"_s;

// Finds the named QAction among the window's children and fires it. A missing action makes
// QVERIFY2 fail the test and return from this helper only, so the caller goes on running.
void trigger(LedgerWindow &w, const QString &action) {
    auto *a = w.findChild<QAction *>(action);
    QVERIFY2(a, qPrintable(action));
    a->trigger();
}

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing backup
// compares as empty instead of stopping the test here.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The title of GroupBox2 carries the list's registered count, for example "一覧表( 登録件数=2件 )", which
// the delete test follows across refreshes.
QString caption(LedgerWindow &w) {
    return w.findChild<QGroupBox *>(u"GroupBox2"_s)->title();
}

// Clicks one button of the month picker. In these tests item 2 lists the June case only, and item
// 12 lists both the May and the June cases.
void clickMonth(LedgerWindow &w, int item) {
    QTest::mouseClick(w.findChild<RadioGroup *>(u"RadioGroup1"_s)->button(item), Qt::LeftButton);
}

// Sets the bar's index and then calls the window's tabChanged with the same index, so the window's
// tab handling runs before the next check.
void selectTab(LedgerWindow &w, int index) {
    w.inspectorTabs()->setCurrentIndex(index);
    w.tabChanged(index);
}
} // namespace

// Each slot builds its own folder, prompter, ledger file and window, and fixes the clock, so no
// state is carried from one test to the next.
class TestHousekeeping : public QObject {
    Q_OBJECT
private slots:
    void backupOncePerDay();
    void backupWithoutLedgerFile();
    void listComesBackAfterBackup();
    void deleteKeepsCaptionCount();
    void pasteBoxOnInspectorTabOnly();
    void pasteRow_data();
    void pasteRow();
};

// Three rounds against one window: backup declined, backup done, and backup asked for again on the
// same day after the ledger has changed.
void TestHousekeeping::backupOncePerDay() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertCase({{u"年度"_s, 2011},
                  {u"工事名"_s, u"市道工事"_s},
                  {u"受付月"_s, 6},
                  {u"請負金額"_s, 1000000}});
    // Created before the window, so it records every prompt the window shows, including any shown
    // while the window is built. p.answers scripts the replies in order, and each recorded prompt
    // keeps its kind, text and position.
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    const QString backup = QDir(f.dir()).filePath(BackupName);

    // No: nothing is closed or copied.
    p.answers = {false};
    trigger(w, u"MenuBackup"_s);
    QCOMPARE(p.texts(), QStringList{BackupQuestion});
    QCOMPARE(p.prompts.at(0).kind, Prompt::Kind::Question);
    QCOMPARE(p.prompts.at(0).pos, QPoint(0, 73));
    QVERIFY(!QFile::exists(backup));
    // Declining leaves the connection open, and the list keeps its one case.
    QCOMPARE(w.file().list().recordCount(), 1);

    // The copy is readable as the ledger is, by the group too, not by its owner alone.
    const QFileDevice::Permissions ledgerPermissions =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    // On a server run the folder holds the server settings file instead of DB.mdb (see the listing
    // at the end), so no permissions are set and the copy is expected to be readable by others
    // too.
    if (!onServer())
        QVERIFY(QFile::setPermissions(f.file(), ledgerPermissions));
    // Empties the recorded prompts so that indexes 0 and 1 refer to this round only.
    p.clear();
    trigger(w, u"MenuBackup"_s);
    QCOMPARE(p.texts(), QStringList({BackupQuestion, u"「バックアップ」終了しました。"_s}));
#ifdef Q_OS_UNIX // Windows keeps no owner, group and other bits
    // The mask keeps Qt's owner, group and other bits and drops the user bits, which describe the
    // current process's access and not the file's mode.
    QCOMPARE(QFile::permissions(backup) & 0x7077,
             onServer() ? (ledgerPermissions | QFile::ReadOther) : ledgerPermissions);
#endif
    QCOMPARE(p.prompts.at(1).kind, Prompt::Kind::YesOnly);
    QCOMPARE(p.prompts.at(1).pos, QPoint(0, 95));
    // The engine's copy: every row of the file, sound.
    const QByteArray made = contents(backup);
    const QString everyCase = u"SELECT * FROM 10工事検査台帳 ORDER BY ID"_s;
    {
        Database copy;
        copy.open(backup);
        Database original;
        original.open(f.file());
        // SQLite's integrity_check returns the single row "ok" for a sound database.
        QCOMPARE(copy.selectNative(u"PRAGMA integrity_check"_s).rows.value(0).value(0).toString(),
                 u"ok"_s);
        // Cell by cell, an empty cell apart from an empty text (the engines type a NULL
        // differently).
        auto cells = [](const Rows &rows) {
            // Flattens every row into one list of texts in row order. A NULL becomes "<NULL>", so
            // it can never compare equal to an empty text.
            QStringList texts;
            for (const QVariantList &row : rows.rows) {
                for (const QVariant &v : row)
                    texts << (v.isNull() ? u"<NULL>"_s : Formats::plainText(v));
            }
            return texts;
        };
        QCOMPARE(cells(selectFixture(copy, everyCase)), cells(selectFixture(original, everyCase)));
    }

    // The same day again, with the ledger changed since: the first copy stays as it was.
    f.insertCase({{u"年度"_s, 2011},
                  {u"工事名"_s, u"県道工事"_s},
                  {u"受付月"_s, 6},
                  {u"請負金額"_s, 1000000}});
    // The ledger's bytes now differ from the copy, so an equal copy after the next run proves that
    // the backup was not made again.
    QVERIFY(contents(f.file()) != made);
    p.clear();
    trigger(w, u"MenuBackup"_s);
    QCOMPARE(p.texts(), QStringList({BackupQuestion,
                                     u"本日のバックアップ「DB(2011年06月10日).MDB」は既に"
                                     u"あります。\r\r既存のファイルはそのまま残しました。"_s}));
    QCOMPARE(p.prompts.at(1).pos, QPoint(0, 95));
    QCOMPARE(contents(backup), made);
    // No half-written copy is left behind.
    QCOMPARE(QDir(f.dir()).entryList(QDir::Files, QDir::Name),
             QStringList({BackupName, onServer() ? ServerSettingsFile : u"DB.mdb"_s}));
}

// The folder starts with no ledger file. Backup still asks its question, then reports a failure
// that names the intended backup file, and nothing is created.
void TestHousekeeping::backupWithoutLedgerFile() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f(false);
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    p.clear();
    trigger(w, u"MenuBackup"_s);
    // Exactly two prompts: the question, taken with no scripted answer, and then the failure
    // message, with no closing notice after it.
    QCOMPARE(p.prompts.size(), 2);
    QCOMPARE(p.prompts.at(1).kind, Prompt::Kind::Message);
    QVERIFY2(p.prompts.at(1).text.startsWith(u"「バックアップ」できませんでした。"_s),
             qPrintable(p.prompts.at(1).text));
    QVERIFY(p.prompts.at(1).text.contains(BackupName));
    QVERIFY(!p.texts().contains(u"「バックアップ」終了しました。"_s));
    // An empty folder shows that no partial copy was left behind.
    QCOMPARE(QDir(f.dir()).entryList(QDir::Files), QStringList());
}

// Backup closes the connection. The list and the grid stay empty until a month click refreshes
// them and reopens the database.
void TestHousekeeping::listComesBackAfterBackup() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertCase({{u"年度"_s, 2011},
                  {u"工事名"_s, u"市道工事"_s},
                  {u"受付月"_s, 6},
                  {u"請負金額"_s, 1000000}});
    f.insertCase({{u"年度"_s, 2011},
                  {u"工事名"_s, u"県道工事"_s},
                  {u"受付月"_s, 5},
                  {u"請負金額"_s, 1000000}});
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    QCOMPARE(w.file().list().recordCount(), 2);
    trigger(w, u"MenuBackup"_s);
    // After the backup the database is closed and the list holds no record, although both cases
    // remain in the file.
    QVERIFY(!w.file().database().isOpen());
    QCOMPARE(w.file().list().recordCount(), 0);
    QCOMPARE(w.findChild<QTableView *>(u"DBGrid1"_s)->model()->rowCount(), 0);

    // June: the connection opens again for the refresh.
    clickMonth(w, 2);
    // June's refresh lists only the case received in month 6.
    QCOMPARE(w.file().list().recordCount(), 1);
    QCOMPARE(w.file().list().fieldText(u"工事名"_s), u"市道工事"_s);
    // The whole-year item lists both cases again, and the caption follows with a count of 2.
    clickMonth(w, 12);
    QCOMPARE(w.file().list().recordCount(), 2);
    QCOMPARE(caption(w), u"一覧表( 登録件数=2件 )"_s);
}

// The caption count is taken at refresh time. Deleting a case changes the table at once, while the
// caption and the entry boxes keep their values until the next month click.
void TestHousekeeping::deleteKeepsCaptionCount() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    f.insertCase({{u"年度"_s, 2011},
                  {u"工事名"_s, u"市道工事"_s},
                  {u"受付月"_s, 6},
                  {u"検査員"_s, u"山田"_s},
                  {u"請負金額"_s, 1000000}});
    f.insertCase({{u"年度"_s, 2011},
                  {u"工事名"_s, u"県道工事"_s},
                  {u"受付月"_s, 5},
                  {u"検査員"_s, u"山田"_s},
                  {u"請負金額"_s, 1000000}});
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    // The panel with the delete navigator stays hidden until MenuDeleteOn and is hidden again by
    // MenuDeleteOff.
    auto *panel = w.findChild<QWidget *>(u"Panel2"_s);
    QVERIFY(!panel->isVisible());
    trigger(w, u"MenuDeleteOn"_s);
    QVERIFY(panel->isVisible());

    clickMonth(w, 2);
    QCOMPARE(caption(w), u"一覧表( 登録件数=1件 )"_s);
    // LoadCase fills the entry boxes from the list's current record, so Edit6 shows the June
    // case's name.
    w.LoadCase();
    QCOMPARE(w.boxText(Box::Edit6), u"市道工事"_s);
    QToolButton *deleteButton =
        w.findChild<RecordNavigator *>(u"DBNavigator2"_s)->button(RecordNavigator::Delete);

    // The first click is answered No. One OkCancel question is shown, and both rows stay in the
    // table.
    p.answers = {false};
    deleteButton->click();
    QCOMPARE(p.prompts.size(), 1);
    QCOMPARE(p.prompts.at(0).kind, Prompt::Kind::OkCancel);
    QCOMPARE(p.prompts.at(0).text, u"レコードを削除してもよいですか？"_s);
    QCOMPARE(f.scalar(u"select count(*) from 10工事検査台帳"_s).toInt(), 2);

    // With no scripted answer left, the question is accepted, and only the June case is deleted.
    deleteButton->click();
    QCOMPARE(f.rows(u"select 工事名 from 10工事検査台帳"_s), QList<QStringList>({{u"県道工事"_s}}));
    // The list is emptied by the delete, yet the caption and Edit6 still show the values from
    // before it.
    QCOMPARE(w.file().list().recordCount(), 0);
    // The captions and the boxes stay until the next refresh.
    QCOMPARE(caption(w), u"一覧表( 登録件数=1件 )"_s);
    QCOMPARE(w.boxText(Box::Edit6), u"市道工事"_s);
    // The whole-year refresh now counts only the remaining May case, and a June refresh afterwards
    // counts 0.
    clickMonth(w, 12);
    QCOMPARE(caption(w), u"一覧表( 登録件数=1件 )"_s);
    QCOMPARE(w.file().list().fieldText(u"工事名"_s), u"県道工事"_s);
    clickMonth(w, 2);
    QCOMPARE(caption(w), u"一覧表( 登録件数=0件 )"_s);

    trigger(w, u"MenuDeleteOff"_s);
    QVERIFY(!panel->isVisible());
}

// The paste box and its button are shown only when MenuPaste runs on tab 1, and any tab change
// hides them again.
void TestHousekeeping::pasteBoxOnInspectorTabOnly() {
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    w.show();
    auto *box = w.findChild<QLineEdit *>(u"LabeledEdit1"_s);
    auto *button = w.findChild<QToolButton *>(u"SpeedButton13"_s);
    // On tab 0 the menu command does nothing visible and asks nothing.
    trigger(w, u"MenuPaste"_s);
    QVERIFY(!box->isVisible());
    QVERIFY(!button->isVisible());

    // On tab 1 the box and its button appear in place of ListBox1.
    selectTab(w, 1);
    trigger(w, u"MenuPaste"_s);
    QVERIFY(box->isVisible());
    QVERIFY(button->isVisible());
    QVERIFY(!w.findChild<QListWidget *>(u"ListBox1"_s)->isVisible());
    // Any tab change hides them again.
    selectTab(w, 0);
    // Changing to tab 0 hides the box.
    QVERIFY(!box->isVisible());
    // Coming back to tab 1 does not show the controls again: MenuPaste has to run again.
    selectTab(w, 1);
    QVERIFY(!button->isVisible());
    QVERIFY(p.prompts.isEmpty());
}

// "items" is what ListBox1 lists after the split, and "boxes" maps entry-box names to their
// expected text. The amount is cut at its thousands separators (\12,345,000 gives \12, 345 and
// 000), and then rejoined without the mark for Edit21.
void TestHousekeeping::pasteRow_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QVariantMap>("boxes");
    QTest::addColumn<bool>("complete"); // reached the section: box emptied, picker reset
    QTest::addColumn<QString>("error"); // the error box that ends the paste, if any

    // A row copied from the office's spreadsheet: tab-separated cells, the amount shown
    // with the yen mark and separators, the construction period as era dates.
    QTest::newRow("spreadsheet row")
        << u"2011\t123\t00\t市道1号線改良工事\t土木一式工事\t\\12,345,000\tH23/04/01\t"
           "H23/09/30\t道路課\t田中一郎\tO'Neil建設\r\n"_s
        << QStringList{u"2011"_s,         u"123"_s,       u"00"_s,     u"市道1号線改良工事"_s,
                       u"土木一式工事"_s, u"\\12"_s,      u"345"_s,    u"000"_s,
                       u"H23/04/01"_s,    u"H23/09/30"_s, u"道路課"_s, u"田中一郎"_s,
                       u"O'Neil建設"_s}
        << QVariantMap{{u"Edit37"_s, u"123-00"_s},      {u"Edit6"_s, u"市道1号線改良工事"_s},
                       {u"Edit7"_s, u"土木一式工事"_s}, {u"Edit21"_s, u"12345000"_s},
                       {u"Edit8"_s, u"1,235"_s},        {u"Edit9"_s, u"H23/04/01"_s},
                       {u"Edit42"_s, u"H23/04/01"_s},   {u"Edit10"_s, u"H23/09/30"_s},
                       {u"Edit11"_s, u"H23/09/30"_s},   {u"Edit12"_s, u"道路課"_s},
                       {u"Edit13"_s, u"田中一郎"_s},    {u"Edit36"_s, u"O'Neil建設"_s},
                       {u"Edit3"_s, u"？？？？"_s},     {u"Edit19"_s, u"？？？？"_s},
                       {u"Edit2"_s, u"06/10"_s},        {u"Edit24"_s, u"6"_s}}
        << true << QString();
    // Saved as CSV: quoted cells, doubled quotes, an empty cell, a changed period end.
    QTest::newRow("csv with a changed period")
        << u"\"45\",00,\"県道\"\"南\"\"線\",,\"¥24999999\"\n"
           "H23/05/10,H23/12/20, H24/02/28 ,\"建設課 2係\",佐藤"_s
        << QStringList{u"45"_s,         u"00"_s,        u"県道\"南\"線"_s, u""_s,
                       u"¥24999999"_s,  u"H23/05/10"_s, u"H23/12/20"_s,    u"H24/02/28"_s,
                       u"建設課 2係"_s, u"佐藤"_s}
        << QVariantMap{{u"Edit37"_s, u"45-00"_s},     {u"Edit6"_s, u"県道\"南\"線"_s},
                       {u"Edit7"_s, u""_s},           {u"Edit21"_s, u"24999999"_s},
                       {u"Edit8"_s, u"2,500"_s},      {u"Edit9"_s, u"H23/05/10"_s},
                       {u"Edit42"_s, u"H23/05/10"_s}, {u"Edit10"_s, u"H23/12/20"_s},
                       {u"Edit11"_s, u"H24/02/28"_s}, {u"Edit12"_s, u"建設課 2係"_s},
                       {u"Edit13"_s, u"佐藤"_s},      {u"Edit36"_s, u""_s},
                       {u"Edit2"_s, u"06/10"_s}}
        << true << QString();
    // The row stops after the name: nothing past the end is taken, the page keeps its
    // defaults, and the box keeps the text.
    QTest::newRow("row that ends early")
        << u"00\t市道工事"_s << QStringList{u"00"_s, u"市道工事"_s}
        << QVariantMap{{u"Edit37"_s, u"-00"_s},  {u"Edit6"_s, u"市道工事"_s}, {u"Edit7"_s, u""_s},
                       {u"Edit8"_s, u"0"_s},     {u"Edit9"_s, u""_s},         {u"Edit3"_s, u""_s},
                       {u"Edit19"_s, u"土木"_s}, {u"Edit2"_s, u"06/10"_s},    {u"Edit24"_s, u"6"_s}}
        << false << QString();
    // Cells separated by spaces work as well. The item after the name lands in Edit7 even though
    // it is the amount, Edit21 still gets 980000, and Edit8 gets 98 (980000 / 10000). The row ends
    // with the section, so the later boxes stay empty and the paste counts as complete.
    QTest::newRow("row that ends at the section")
        << u"7 00 橋梁補修 \\980,000 H23/06/01 H23/08/31 道路課"_s
        << QStringList{u"7"_s,   u"00"_s,        u"橋梁補修"_s,  u"\\980"_s,
                       u"000"_s, u"H23/06/01"_s, u"H23/08/31"_s, u"道路課"_s}
        << QVariantMap{{u"Edit37"_s, u"7-00"_s}, {u"Edit6"_s, u"橋梁補修"_s},
                       {u"Edit7"_s, u"\\980"_s}, {u"Edit21"_s, u"980000"_s},
                       {u"Edit8"_s, u"98"_s},    {u"Edit12"_s, u"道路課"_s},
                       {u"Edit13"_s, u""_s},     {u"Edit36"_s, u""_s}}
        << true << QString();
    // An amount that is no number ends the paste with the error box, where it stood.
    QTest::newRow("amount that is no number")
        << u"1\t00\t側溝工事\t\\12万円\tH23/06/01\tH23/08/31\t道路課"_s
        << QStringList{u"1"_s,         u"00"_s,        u"側溝工事"_s, u"\\12万円"_s,
                       u"H23/06/01"_s, u"H23/08/31"_s, u"道路課"_s}
        << QVariantMap{{u"Edit37"_s, u"1-00"_s}, {u"Edit21"_s, u"12万円"_s}, {u"Edit8"_s, u"0"_s},
                       {u"Edit9"_s, u""_s},      {u"Edit12"_s, u""_s},       {u"Edit2"_s, u""_s}}
        << false << u"'12万円' は有効な浮動小数点数ではありません"_s;
}

// Pastes each row through the visible box and its button, then checks the list, the named boxes,
// whether the box was emptied, how often the construction-class picker was reset, and the error
// box.
void TestHousekeeping::pasteRow() {
    QFETCH(QString, pasted);
    QFETCH(QStringList, items);
    QFETCH(QVariantMap, boxes);
    QFETCH(bool, complete);
    QFETCH(QString, error);
    ScopedClock clock(QDate(2011, 6, 10));
    LedgerFolder f;
    f.insertInspector(2011, u"山田"_s, u"土木"_s);
    ScriptedPrompter p;
    LedgerFile file;
    LedgerWindow w(file);
    int resets = 0;
    // Counts resets of the construction-class picker. A complete paste resets it exactly once, and
    // an incomplete one never does.
    w.setConstructionClassReset([&resets] { ++resets; });
    w.show();
    // The box only becomes visible on tab 1 after MenuPaste, as pasteBoxOnInspectorTabOnly shows.
    selectTab(w, 1);
    trigger(w, u"MenuPaste"_s);
    auto *box = w.findChild<QLineEdit *>(u"LabeledEdit1"_s);
    box->setText(pasted);
    w.findChild<QToolButton *>(u"SpeedButton13"_s)->click();

    QStringList listed;
    auto *list = w.findChild<QListWidget *>(u"ListBox1"_s);
    for (int i = 0; i < list->count(); ++i)
        listed << list->item(i)->text();
    QCOMPARE(listed, items);
    // The box name is prefixed to both sides so that a failing comparison names the box. Edit8 is
    // the amount in ten-thousands of yen, rounded: 12345000 gives 1,235 and 24999999 gives 2,500.
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        QCOMPARE(it.key() + u": "_s + w.boxText(*boxNamed(it.key())),
                 it.key() + u": "_s + it.value().toString());
    // The box is emptied only when the paste completes, so for the rows that end early or fail the
    // pasted text stays for correction.
    QCOMPARE(box->text().isEmpty(), complete);
    QCOMPARE(resets, complete ? 1 : 0);
    QCOMPARE(p.texts(), error.isEmpty() ? QStringList() : QStringList{error});
}

QTEST_MAIN(TestHousekeeping)
#include "tst_housekeeping.moc"
