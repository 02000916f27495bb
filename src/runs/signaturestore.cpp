// SPDX-License-Identifier: GPL-3.0-or-later

#include "signaturestore.h"

#include "datasetfile.h"
#include "interaction.h"
#include "text.h"
#include "usererror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace tessela::runs {

namespace {

// The three signature positions. Their order fixes the side index 0..2 used by block() and by the
// loops in find and save, and the order of the columns defined for each side.
const char *const Sides[] = {"ESQUERDA", "CENTRO", "DIREITA"};

// Joins a column prefix and a side: "NOME_" and "CENTRO" give "NOME_CENTRO". The results must
// match the field names defined in defineFields, or find and save read and write nothing.
QString columnName(const char *prefix, const char *side)
{
    return QString::fromLatin1(prefix) + QString::fromLatin1(side);
}

SignatureBlock &block(SignatureRecord &r, int side)
{
    // Index 0 is esquerda and 1 is centro. Any other value is direita, so the loops' index follows
    // Sides.
    return side == 0 ? r.esquerda : side == 1 ? r.centro : r.direita;
}

} // namespace

SignatureStore::SignatureStore(QString fileName)
    : m_fileName(std::move(fileName))
{
    // The fields are defined before any open(), so loading and saving always use this layout.
    defineFields();
}

QString SignatureStore::fileNameIn(const QString &dataFolder)
{
    QString folder = dataFolder;
    // Backslashes become slashes and a trailing slash is added unless the folder is empty.
    // "C:\dados" gives "C:/dados/ASSINATURA_RELATORIO.XML"; an empty folder gives the bare file
    // name, relative to the current directory.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("ASSINATURA_RELATORIO.XML");
}

void SignatureStore::defineFields()
{
    m_cds.clearFields();
    // The layout is the code, then FAZ, NOME, CARGO and CPF for each side, then the three TIPO
    // columns grouped at the end.
    m_cds.addField(QStringLiteral("COD_EMPRESA"), FieldType::Text, 6);
    for (const char *side : Sides) {
        m_cds.addField(columnName("FAZ_", side), FieldType::Boolean);
        m_cds.addField(columnName("NOME_", side), FieldType::Text, 200);
        m_cds.addField(columnName("CARGO_", side), FieldType::Text, 200);
        m_cds.addField(columnName("CPF_", side), FieldType::Text, 20);
    }
    for (const char *side : Sides)
        m_cds.addField(columnName("TIPO_", side), FieldType::Integer);
}

void SignatureStore::open()
{
    // The filter is dropped before the file is read, so the whole store is seen after open().
    m_cds.setFiltered(false);
    // With no file, the dataset is emptied, the folder is created and an empty store is written.
    // Later saves and other workstations then find the file.
    if (!QFileInfo::exists(m_fileName)) {
        m_cds.clear();
        QDir().mkpath(QFileInfo(m_fileName).absolutePath());
        saveDataSet(m_cds, m_fileName);
        return;
    }
    loadDataSet(m_cds, m_fileName);
}

QString SignatureStore::normalizeEntity(const QString &entity)
{
    return QString::number(SoDigitos(entity, 4).toInt());
}

bool SignatureStore::filterEntity(const QString &entity)
{
    // The normalised code is compared as text. Save stores codes normalised the same way, so
    // "0012" and "12" select the same record.
    m_cds.setFilter(QStringLiteral(" COD_EMPRESA = '") + normalizeEntity(entity)
                    + QLatin1Char('\''));
    m_cds.setFiltered(true);
    // The filter stays on whether or not a record was found.
    return !m_cds.isEmpty();
}

void SignatureStore::clearFilter()
{
    m_cds.setFiltered(false);
}

std::optional<SignatureRecord> SignatureStore::find(const QString &entity)
{
    const QString code = normalizeEntity(entity);
    // The lookup runs unfiltered so it sees every record. The caller's filter state is restored on
    // both return paths.
    const bool wasFiltered = m_cds.filtered();
    m_cds.setFiltered(false);
    const int at = m_cds.find(QStringLiteral("COD_EMPRESA"), {code});
    if (at < 0) {
        m_cds.setFiltered(wasFiltered);
        return std::nullopt;
    }
    const Record rec = m_cds.recordAt(at);
    SignatureRecord r;
    // The returned code is the normalised one, not the text passed in.
    r.codEmpresa = code;
    for (int side = 0; side < 3; ++side) {
        SignatureBlock &b = block(r, side);
        b.faz = rec.value(columnName("FAZ_", Sides[side])).toBool();
        b.nome = rec.value(columnName("NOME_", Sides[side])).toString();
        b.cargo = rec.value(columnName("CARGO_", Sides[side])).toString();
        b.cpf = rec.value(columnName("CPF_", Sides[side])).toString();
        b.tipo = rec.value(columnName("TIPO_", Sides[side])).toInt();
    }
    m_cds.setFiltered(wasFiltered);
    return r;
}

void SignatureStore::save(const SignatureRecord &record)
{
    // Other workstations share the store: one may have saved since this one read it. The save
    // holds the store's lock while it reads the file again, applies this record and writes it
    // back, so that no one's record is lost.
    QLockFile lock(m_fileName + QStringLiteral(".lock"));
    // A lock older than 30 seconds is taken as stale. Another holder is waited on for up to 10
    // seconds, then the user is told. The lock is released when `lock` leaves scope, also when an
    // exception is thrown.
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(10000))
        throw UserError(QStringLiteral("O arquivo de assinaturas está em uso por outro usuário. "
                                       "Tente novamente em alguns instantes."));
    const QString code = normalizeEntity(record.codEmpresa);
    const bool wasFiltered = m_cds.filtered();
    // The filter text is kept and set again after the reload. Filtering stays off until the end so
    // that locate sees every record.
    const QString filter = m_cds.filter();
    m_cds.setFiltered(false);
    if (QFileInfo::exists(m_fileName)) {
        // The reload picks up records other workstations saved since open(). Without it, writing
        // the old copy back would drop their records.
        loadDataSet(m_cds, m_fileName);
        m_cds.setFiltered(false);
        m_cds.setFilter(filter);
    }
    // An existing record is edited, otherwise one is appended. The code is written in both cases,
    // so an appended record gets its key.
    if (m_cds.locate(QStringLiteral("COD_EMPRESA"), {code}))
        m_cds.edit();
    else
        m_cds.append();
    m_cds.setValue(QStringLiteral("COD_EMPRESA"), code);
    // block() takes a non-const record, so a mutable copy of the argument is needed.
    SignatureRecord r = record;
    for (int side = 0; side < 3; ++side) {
        const SignatureBlock &b = block(r, side);
        m_cds.setValue(columnName("FAZ_", Sides[side]), b.faz);
        m_cds.setValue(columnName("NOME_", Sides[side]), b.nome);
        m_cds.setValue(columnName("CARGO_", Sides[side]), b.cargo);
        m_cds.setValue(columnName("CPF_", Sides[side]), b.cpf);
        m_cds.setValue(columnName("TIPO_", Sides[side]), b.tipo);
    }
    m_cds.post();
    m_cds.mergeChangeLog();
    saveDataSet(m_cds, m_fileName);
    // Only the filtered flag is restored; the filter text was set again after the reload.
    m_cds.setFiltered(wasFiltered);
}

Assinaturas SignatureStore::assinaturas(const QString &entity)
{
    // Without a record the default Assinaturas is returned. Only the nome, cargo and cpf texts are
    // carried, never faz or tipo.
    Assinaturas a;
    const std::optional<SignatureRecord> r = find(entity);
    if (!r)
        return a;
    a.NOME_ESQUERDA = r->esquerda.nome;
    a.CARGO_ESQUERDA = r->esquerda.cargo;
    a.CPF_ESQUERDA = r->esquerda.cpf;
    a.NOME_CENTRO = r->centro.nome;
    a.CARGO_CENTRO = r->centro.cargo;
    a.CPF_CENTRO = r->centro.cpf;
    a.NOME_DIREITA = r->direita.nome;
    a.CARGO_DIREITA = r->direita.cargo;
    a.CPF_DIREITA = r->direita.cpf;
    return a;
}

namespace {

QString questionFor(const QString &subject)
{
    return QStringLiteral("Relatório sem Assinatura definida para ") + subject
           + QStringLiteral(" \nDeseja definir as assinaturas agora?\n\nObs.: Caso escolha "
                            "\"NÃO\" o relatório "
                            "será apresentado sem as assinaturas.");
}

} // namespace

QString signatureQuestion(const QString &entity)
{
    return questionFor(QStringLiteral("a Entidade: \"") + entity + QLatin1Char('"'));
}

QString groupSignatureQuestion(const QString &group)
{
    return questionFor(QStringLiteral("o Grupo de Entidades: \"") + group + QLatin1Char('"'));
}

bool VerificaAssinatura(SignatureStore &store, const QString &codEmp, Interaction &interaction,
                        QSet<QString> *asked, const QString &group)
{
    // open() reads the file on each call, so records saved by other workstations are seen. It also
    // drops the store's filter.
    store.open();
    const QString entity = SignatureStore::normalizeEntity(codEmp);
    // An entity with a record returns at once and leaves the store filtered on it.
    if (store.filterEntity(entity))
        return true;
    // The key is the entity code, or "grupo " and the group text. A group's run is thus asked once
    // per group and is kept apart from entity "0".
    const QString key = group.isEmpty() ? entity : QStringLiteral("grupo ") + group;
    if (asked) {
        if (asked->contains(key))
            return true;
        asked->insert(key);
    }
    MessageRequest question;
    question.icon = MessageIcon::Question;
    question.title = QStringLiteral("Definir Assinaturas?");
    question.text = group.isEmpty() ? signatureQuestion(entity) : groupSignatureQuestion(group);
    question.buttons = Buttons::YesNo;
    question.defaultButton = DialogButton::No;
    question.key = QStringLiteral("assinaturas");
    // Only Yes gives false. No, or any other result such as a closed box, counts as not wanting to
    // define signatures now.
    return interaction.message(question) != DialogButton::Yes;
}

} // namespace tessela::runs
