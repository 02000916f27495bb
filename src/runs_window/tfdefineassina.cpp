// SPDX-License-Identifier: GPL-3.0-or-later

#include "tfdefineassina.h"

#include "interaction.h"
#include "lookups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace tessela::runs {

// The role names in combo-box order: index 0 is empty and means no role, and indexes 1 to 5 are
// the roles that roleColumns knows.
QStringList roleNames()
{
    return {QString(),
            QStringLiteral("AUTORIDADE"),
            QStringLiteral("CONTADOR"),
            QStringLiteral("TESOUREIRO"),
            QStringLiteral("AUTORIZADOR DE DESPESA"),
            QStringLiteral("SECRETÁRIO DE FINANÇAS")};
}

RoleColumns roleColumns(int role)
{
    // Column prefixes by role index. Role 1 gives NOME_AUTORID, CARGO_AUTORID and CPF_AUTORID;
    // role 2 takes its cargo column from CONTADOR, giving NOME_CONT, CARGO_CONTADOR and CPF_CONT;
    // 0 or anything outside 1 to 5 gives empty names.
    static const char *const prefixes[] = {"", "AUTORID", "CONT", "TESOU", "ORDENA", "FINAN"};
    if (role <= 0 || role > 5)
        return {};
    const QString p = QString::fromLatin1(prefixes[role]);
    return {QStringLiteral("NOME_") + p,
            QStringLiteral("CARGO_") + (role == 2 ? QStringLiteral("CONTADOR") : p),
            QStringLiteral("CPF_") + p};
}

TFDefineAssina::TFDefineAssina(sql::Connection &connection, SignatureStore &store,
                               Interaction &interaction, const QString &VarCodEMP,
                               const QString &VarPERI, QWidget *parent)
    : QDialog(parent)
    , m_connection(connection)
    , m_store(store)
    , m_interaction(interaction)
    , m_codEmp(SignatureStore::normalizeEntity(VarCodEMP))
    , m_peri(VarPERI)
{
    setObjectName(QStringLiteral("FDefineAssina"));
    setWindowTitle(QStringLiteral("Definições de Assinaturas para os Relatórios"));
    auto *layout = new QVBoxLayout(this);
    m_labEmp = new QLabel(QStringLiteral("Empresa: 0 - Consolidado"), this);
    m_labEmp->setObjectName(QStringLiteral("LabEMP"));
    layout->addWidget(m_labEmp);
    auto *holder = new QWidget(this);
    new QHBoxLayout(holder);
    layout->addWidget(holder);
    buildBlock(0, QStringLiteral("Assinatura da Esquerda"), QStringLiteral("ESQ"), holder);
    buildBlock(1, QStringLiteral("Assinatura do Centro"), QStringLiteral("CEN"), holder);
    buildBlock(2, QStringLiteral("Assinatura da Direita"), QStringLiteral("DIR"), holder);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *confirma = new QPushButton(QStringLiteral("Confirmar"), this);
    confirma->setObjectName(QStringLiteral("BtnConfirma"));
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    buttons->addWidget(confirma);
    buttons->addWidget(fechar);
    layout->addLayout(buttons);
    connect(confirma, &QPushButton::clicked, this, &TFDefineAssina::Confirmar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    // The size is fixed from the hint computed before the header text is set below, so a long
    // entity name does not enlarge the dialog.
    setFixedSize(sizeHint());

    // 1. The header.
    if (m_codEmp == QLatin1String("0")) {
        m_labEmp->setText(QStringLiteral(" Empresa: 0 - Consolidado. "));
    } else {
        const auto row = entityRow(m_connection, m_codEmp);
        const auto nome = row.find(QStringLiteral("NOME"));
        // An entity code not found in the entity table shows as "code - Consolidado"; a row with
        // no NOME column shows the code with an empty name.
        m_labEmp->setText(row.empty()
                              ? QStringLiteral(" Empresa: ") + m_codEmp
                                    + QStringLiteral(" - Consolidado. ")
                              : QStringLiteral(" Empresa: ") + m_codEmp + QStringLiteral(" - ")
                                    + (nome != row.end() ? nome->second : QString()));
    }
    // 2. The store, unfiltered and read again. 3. The blocks.
    m_store.clearFilter();
    // The filter is cleared before opening, so the find calls in loadBlock can reach every
    // entity's record.
    m_store.open();
    for (int side = 0; side < 3; ++side)
        loadBlock(side, true);
}

QString TFDefineAssina::header() const
{
    return m_labEmp->text();
}

void TFDefineAssina::buildBlock(int side, const QString &title, const QString &suffix,
                                QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QStringLiteral("Panel") + suffix);
    auto *form = new QFormLayout(box);
    // side is 0, 1 or 2 for left, centre and right; the controls belong to the group box through
    // their Qt parent.
    BlockControls &b = m_blocks[side];
    b.check = new QCheckBox(QStringLiteral("Mostrar Assinatura no Relatorio"), box);
    b.check->setObjectName(QStringLiteral("Check") + suffix);
    b.combo = new QComboBox(box);
    b.combo->setObjectName(QStringLiteral("ComboTipo") + suffix);
    b.combo->addItems(roleNames());
    b.nome = new QLineEdit(box);
    b.nome->setObjectName(QStringLiteral("EdtNome") + suffix);
    b.cargo = new QLineEdit(box);
    b.cargo->setObjectName(QStringLiteral("EdtCargo") + suffix);
    b.cpf = new QLineEdit(box);
    b.cpf->setObjectName(QStringLiteral("EdtCpf") + suffix);
    form->addRow(b.check);
    form->addRow(QStringLiteral("Redefinir para:"), b.combo);
    form->addRow(QStringLiteral("Nome:"), b.nome);
    form->addRow(QStringLiteral("Cargo:"), b.cargo);
    form->addRow(QStringLiteral("CPF:"), b.cpf);
    parent->layout()->addWidget(box);
    // activated fires only when the user picks an item, not for setCurrentIndex in setBlock, so
    // loading a record never pulls texts from the entity table.
    connect(b.combo, &QComboBox::activated, this,
            [this, side](int role) { chooseRole(side, role); });
}

void TFDefineAssina::setBlock(int side, const SignatureBlock &b, bool withList)
{
    BlockControls &c = m_blocks[side];
    c.check->setChecked(b.faz);
    c.nome->setText(b.nome);
    c.cargo->setText(b.cargo);
    c.cpf->setText(b.cpf);
    if (withList)
        c.combo->setCurrentIndex(b.tipo >= 0 && b.tipo <= 5 ? b.tipo : 0);
}

void TFDefineAssina::loadBlock(int side, bool withList)
{
    // The record is looked up again on every call, so each side shows what the store now holds for
    // this entity.
    const std::optional<SignatureRecord> r = m_store.find(m_codEmp);
    if (!r) {
        setBlock(side, SignatureBlock{}, withList);
        return;
    }
    setBlock(side, side == 0 ? r->esquerda : side == 1 ? r->centro : r->direita, withList);
}

SignatureBlock TFDefineAssina::block(int side) const
{
    const BlockControls &c = m_blocks[side];
    return {c.check->isChecked(), c.nome->text(), c.cargo->text(), c.cpf->text(),
            c.combo->currentIndex()};
}

void TFDefineAssina::chooseRole(int side, int role)
{
    m_blocks[side].combo->setCurrentIndex(role);
    // Choosing the empty role, or an entity with no row, restores this side's saved texts and
    // leaves the combo on the chosen index.
    if (role <= 0) {
        loadBlock(side, false);
        return;
    }
    const auto row = entityRow(m_connection, m_codEmp);
    if (row.empty()) {
        loadBlock(side, false);
        return;
    }
    // A role column the entity table lacks leaves its text empty.
    auto text = [&](const QString &column) {
        const auto it = row.find(column);
        return it == row.end() ? QString() : it->second;
    };
    // The role's name, cargo and CPF columns are read from the entity's row and overwrite the
    // three text fields, which the user may still edit before confirming.
    const RoleColumns columns = roleColumns(role);
    BlockControls &c = m_blocks[side];
    c.nome->setText(text(columns.nome));
    c.cargo->setText(text(columns.cargo));
    c.cpf->setText(text(columns.cpf));
}

void TFDefineAssina::Confirmar()
{
    // Saves all three blocks as shown, each with its combo index as the role; the dialog stays
    // open, and only Fechar closes it.
    SignatureRecord r;
    r.codEmpresa = m_codEmp;
    r.esquerda = block(0);
    r.centro = block(1);
    r.direita = block(2);
    m_store.save(r);
    m_interaction.information(QStringLiteral("Atenção"), QStringLiteral("Salvo com Sucesso!"));
}

} // namespace tessela::runs
