// The Access reader of a build without libmdb (Windows): it opens nothing and says how the
// old file is brought over instead.
#include "MdbReader.h"

#include "EngineError.h"

using namespace Qt::Literals::StringLiterals;

QString accessReadingUnavailable() {
    return u"この Windows 版の kensa は、以前のプログラムの Access のファイルを読めません"_s
           u"（読むためのライブラリ libmdb に Windows 版がありません）。\n"_s
           u"Linux の kensa（Debian パッケージ kensa-ledger）で一度 "_s
           u"「kensa import 元のファイル フォルダ」を実行して DB.mdb に移し、"_s
           u"できた DB.mdb を事務所のフォルダに置いてください。"_s
           u"DB.mdb はそのまま Windows でも使えます。"_s;
}

struct MdbReader::Private {};

MdbReader::MdbReader(const QString &) {
    throw EngineError(accessReadingUnavailable());
}

MdbReader::~MdbReader() = default;

void MdbReader::release() {}

QString MdbReader::formatName() const {
    return {};
}

QString MdbReader::textEncoding() const {
    return {};
}

QStringList MdbReader::tableNames() {
    return {};
}

QList<LegacyColumn> MdbReader::columns(const QString &) {
    return {};
}

void MdbReader::readRows(const QString &, const std::function<void(const QVariantList &)> &) {}
