// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dataset.h"
#include "runcontext.h"

#include <QSet>
#include <QString>

#include <optional>

namespace tessela {

class Interaction;

namespace runs {

// One of the three signature blocks of an entity: printed or not, the texts under the signing
// rule, and the role last chosen for it in "Redefinir para:" (0 none … 5 secretário de finanças).
struct SignatureBlock
{
    bool faz = true;
    QString nome;
    QString cargo;
    QString cpf;
    int tipo = 0;
    bool operator==(const SignatureBlock &) const = default;
};

// The signatures of one entity ("0" = the consolidated runs).
struct SignatureRecord
{
    QString codEmpresa;
    SignatureBlock esquerda;
    SignatureBlock centro;
    SignatureBlock direita;
    bool operator==(const SignatureRecord &) const = default;
};

// The signature store (CdsAssinatura): one record per entity, kept beside the exercise's data in
// ASSINATURA_RELATORIO.XML (our dataset file format despite the name), rewritten whole and
// atomically on each save. Records are never deleted.
class SignatureStore
{
public:
    // The store file: the data folder (kind "D") + ASSINATURA_RELATORIO.XML.
    explicit SignatureStore(QString fileName);

    static QString fileNameIn(const QString &dataFolder);

    const QString &fileName() const { return m_fileName; }
    DataSet &CdsAssinatura() { return m_cds; }

    // Removes the filter and reads the file, creating it empty when it does not exist.
    void open();
    // Filters the store on one entity (normalised); true when it has a record.
    bool filterEntity(const QString &entity);
    void clearFilter();

    std::optional<SignatureRecord> find(const QString &entity);
    // Edits the entity's record or appends one, then saves the whole store to the file.
    void save(const SignatureRecord &record);

    // The entity's texts as DBPAssinatura shows them (empty without a record).
    Assinaturas assinaturas(const QString &entity);

    // The entity number without leading zeros: its digits, the rightmost four, as a number;
    // "0012" and "12" give "12", an empty text "0".
    static QString normalizeEntity(const QString &entity);

private:
    void defineFields();

    QString m_fileName;
    DataSet m_cds{QStringLiteral("CdsAssinatura")};
};

// Tdm.VerificaAssinatura: true when the entity has signatures or the user does not want to define
// them now; false when he answers Yes (the caller then opens the signature dialog). Leaves the
// store filtered on the entity.
//
// The question is asked once per entity while the program runs: `asked` (when given) holds what
// was asked already, and an entity in it is taken as answered No. A group's run (its signatures
// are the consolidated ones, "0") names the group instead: `group` is its code and description.
bool VerificaAssinatura(SignatureStore &store, const QString &codEmp, Interaction &interaction,
                        QSet<QString> *asked = nullptr, const QString &group = {});

// The question asked when an entity has no signatures; for a group's run, naming the group.
QString signatureQuestion(const QString &entity);
QString groupSignatureQuestion(const QString &group);

} // namespace runs
} // namespace tessela
