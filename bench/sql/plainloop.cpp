// SPDX-License-Identifier: GPL-3.0-or-later

#include "plainloop.h"

#include "win1252.h"

#include <firebird/Interface.h>

#include <cstring>
#include <stdexcept>
#include <vector>

using namespace Firebird;

namespace plain {

namespace {

// Owns one attachment and one transaction for the life of a call. Members initialize in
// declaration order, so master exists before status, and status exists before st, the throwing
// wrapper that every call below passes.
struct Session
{
    IMaster *master = fb_get_master_interface();
    IStatus *status = master->getStatus();
    ThrowStatusWrapper st{status};
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr;

    // Attaches with the client character set set to WIN1252, so VARCHAR text arrives as WIN1252
    // bytes. It then starts a read-write, read-committed, record-version transaction that waits on
    // lock conflicts. A path containing a colon, such as "server:/data/x.fdb", goes through the
    // Remote provider; any other path opens embedded with Engine12.
    explicit Session(const QString &database)
    {
        IXpbBuilder *dpb
            = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "EDCIZDU9");
        dpb->insertString(&st, isc_dpb_password, "mozk");
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
        const QByteArray path = database.toLocal8Bit();
        dpb->insertString(&st, isc_dpb_config,
                          path.contains(':') ? "Providers=Remote" : "Providers=Engine12");
        att = master->getDispatcher()->attachDatabase(
            &st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
        IXpbBuilder *tpb
            = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&st, isc_tpb_write);
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_wait);
        tra = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
    }
    // Rolls back only when commit() was not reached, so an exception thrown through st mid-work
    // discards the whole transaction. The attachment and the status are released last.
    ~Session()
    {
        if (tra)
            tra->rollback(&st);
        att->detach(&st);
        status->dispose();
    }
    // Clearing tra after the commit keeps the destructor from rolling back a finished transaction.
    void commit()
    {
        tra->commit(&st);
        tra = nullptr;
    }
    IStatement *prepare(const char *sql)
    {
        return att->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    }
};

// Fetches every row into one reused buffer and reads only columns 1 and 2 by their offsets. The
// name is read as a VARCHAR (a two-byte length, then the bytes) and the value as a raw 8-byte
// integer, so a column scaled by 2 holding 3.03 adds 303 to cents. textLength sums the decoded
// UTF-16 lengths; a NULL name adds nothing but still counts as a row.
Totals readCursor(Session &s, IStatement *stmt, IMessageMetadata *inMeta, void *inBuf)
{
    IMessageMetadata *out = stmt->getOutputMetadata(&s.st);
    std::vector<unsigned char> buf(out->getMessageLength(&s.st));
    const unsigned nameOff = out->getOffset(&s.st, 1), valOff = out->getOffset(&s.st, 2);
    const unsigned nameNull = out->getNullOffset(&s.st, 1);
    IResultSet *rs = stmt->openCursor(&s.st, s.tra, inMeta, inBuf, out, 0);
    Totals t;
    while (rs->fetchNext(&s.st, buf.data()) == IStatus::RESULT_OK) {
        ++t.rows;
        std::int64_t v;
        std::memcpy(&v, buf.data() + valOff, 8);
        t.cents += v;
        ISC_SHORT isNull;
        std::memcpy(&isNull, buf.data() + nameNull, 2);
        if (!isNull) {
            ISC_USHORT len;
            std::memcpy(&len, buf.data() + nameOff, 2);
            const QString name = tessela::fromWin1252(
                QByteArrayView(reinterpret_cast<const char *>(buf.data() + nameOff + 2), len));
            t.textLength += name.size();
        }
    }
    rs->close(&s.st);
    out->release();
    return t;
}

} // namespace

void insertRows(const QString &database, const QString &table, int rows)
{
    Session s(database);
    const QByteArray sql
        = "INSERT INTO " + table.toLatin1() + " (ID, NOME, VALOR, DATA) VALUES (?, ?, ?, ?)";
    IStatement *stmt = s.prepare(sql.constData());
    // The message: INTEGER, VARCHAR(40) in WIN1252, BIGINT scaled by 2, DATE.
    IMetadataBuilder *b = s.master->getMetadataBuilder(&s.st, 4);
    // Each type is offset by one, its nullable form. Because buf starts zeroed and the null
    // indicators are never written, every parameter goes out as not null.
    b->setType(&s.st, 0, SQL_LONG + 1);
    b->setLength(&s.st, 0, 4);
    b->setType(&s.st, 1, SQL_VARYING + 1);
    b->setLength(&s.st, 1, 40);
    b->setCharSet(&s.st, 1, 53);
    b->setType(&s.st, 2, SQL_INT64 + 1);
    b->setLength(&s.st, 2, 8);
    b->setScale(&s.st, 2, -2);
    b->setType(&s.st, 3, SQL_TYPE_DATE + 1);
    b->setLength(&s.st, 3, 4);
    IMessageMetadata *meta = b->getMetadata(&s.st);
    b->release();
    std::vector<unsigned char> buf(meta->getMessageLength(&s.st), 0);
    unsigned off[4];
    for (unsigned i = 0; i < 4; ++i)
        off[i] = meta->getOffset(&s.st, i);
    // One buffer serves every row: the VARCHAR length prefix is rewritten each time, so bytes left
    // over from a longer earlier name are ignored. For i = 3 the row holds the name "Credor nº 3"
    // (11 WIN1252 bytes, since º is one byte), cents 303 and the date 60310 + 3. Dates repeat
    // every 366 rows.
    for (int i = 0; i < rows; ++i) {
        const ISC_LONG id = i;
        std::memcpy(buf.data() + off[0], &id, 4);
        const QByteArray name = tessela::toWin1252(QStringLiteral("Credor nº %1").arg(i));
        const ISC_USHORT len = ISC_USHORT(name.size());
        std::memcpy(buf.data() + off[1], &len, 2);
        std::memcpy(buf.data() + off[1] + 2, name.constData(), size_t(len));
        const std::int64_t cents = std::int64_t(i) * 101;
        std::memcpy(buf.data() + off[2], &cents, 8);
        const ISC_DATE date = ISC_DATE(60310 + i % 366);
        std::memcpy(buf.data() + off[3], &date, 4);
        stmt->execute(&s.st, s.tra, meta, buf.data(), nullptr, nullptr);
    }
    meta->release();
    stmt->free(&s.st);
    s.commit();
}

Totals readRows(const QString &database, const QString &table)
{
    Session s(database);
    const QByteArray sql = "SELECT ID, NOME, VALOR, DATA FROM " + table.toLatin1();
    IStatement *stmt = s.prepare(sql.constData());
    Totals t = readCursor(s, stmt, nullptr, nullptr);
    stmt->free(&s.st);
    s.commit();
    return t;
}

Totals runProcedure(const QString &database, int rows)
{
    Session s(database);
    IStatement *stmt = s.prepare("SELECT I, NOME, VALOR FROM SERIE(?)");
    IMetadataBuilder *b = s.master->getMetadataBuilder(&s.st, 1);
    b->setType(&s.st, 0, SQL_LONG + 1);
    b->setLength(&s.st, 0, 4);
    IMessageMetadata *meta = b->getMetadata(&s.st);
    b->release();
    std::vector<unsigned char> buf(meta->getMessageLength(&s.st), 0);
    const ISC_LONG n = rows;
    std::memcpy(buf.data() + meta->getOffset(&s.st, 0), &n, 4);
    Totals t = readCursor(s, stmt, meta, buf.data());
    meta->release();
    stmt->free(&s.st);
    s.commit();
    return t;
}

} // namespace plain
