// SPDX-License-Identifier: GPL-3.0-or-later

#include "registeroptions.h"

#include "dataset.h"
#include "dateedit.h"
#include "lookups.h"
#include "pickers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessela::restos {

namespace {

// The eight "Tipo" entries, in the order fillTipos adds them. Combo index i stands for entry i +
// 1, and tipoChanged and request() both rely on that: index 7 is entry 8, the period, and index 4
// and 5 are health and education.
const char *const Tipos[] = {"1- Todos os Anos",
                             "2- Só Restos a Pagar Inscritos e não Inscritos",
                             "3- Somente Restos a Pg. que Serão Inscritos",
                             "4- Somente Restos a Pg. que não Serão Inscritos",
                             "5- Vinculado a Saúde",
                             "6- Vinculado a Educação",
                             "7- Não Vinculados a Educação/Saúde",
                             "8- Por Período"};

// A code edit that takes at most 9 characters, digits only. The pattern also accepts an empty
// text, so a cleared edit stays valid. The validator is parented to the edit and goes with it.
QLineEdit *codeEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(9);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setMaximumWidth(80);
    return edit;
}

} // namespace

// By default a picker runs modally through exec(); setShowPicker replaces this, so the pickers can
// be answered without a modal loop.
RegisterOptions::RegisterOptions(sql::Connection &conexao, QWidget *parent)
    : QWidget(parent)
    , m_conexao(conexao)
    , m_showPicker([](QDialog &picker) { return picker.exec(); })
{
    auto *layout = new QVBoxLayout(this);

    auto *tipoBox = new QGroupBox(QStringLiteral("Tipo"), this);
    m_tipo = new QComboBox(tipoBox);
    m_tipo->setObjectName(QStringLiteral("cbTipo"));
    (new QVBoxLayout(tipoBox))->addWidget(m_tipo);
    layout->addWidget(tipoBox);

    auto *ordemBox = new QGroupBox(QStringLiteral("Ordenado"), this);
    auto *ordem = new QHBoxLayout(ordemBox);
    m_nome = new QRadioButton(QStringLiteral("Nome"), ordemBox);
    m_numero = new QRadioButton(QStringLiteral("Número"), ordemBox);
    m_nome->setChecked(true);
    ordem->addWidget(m_nome);
    ordem->addWidget(m_numero);
    layout->addWidget(ordemBox);

    auto *entidadeBox = new QGroupBox(QStringLiteral("Entidade"), this);
    auto *entidade = new QVBoxLayout(entidadeBox);
    auto *scopes = new QHBoxLayout;
    m_consolidado = new QRadioButton(QStringLiteral("Consolidado"), entidadeBox);
    m_entidade = new QRadioButton(QStringLiteral("Entidade"), entidadeBox);
    m_grupo = new QRadioButton(QStringLiteral("Grupo"), entidadeBox);
    m_consolidado->setChecked(true);
    for (QRadioButton *b : {m_consolidado, m_entidade, m_grupo})
        scopes->addWidget(b);
    entidade->addLayout(scopes);
    // Builds one hidden row of the Entidade box: a code edit, a "..." button wired to the given
    // picker method, and a name label that takes the spare width. scopeChanged shows the row while
    // its radio button is checked.
    auto panel = [&](QWidget *&box, QLineEdit *&edit, QLabel *&name, const char *editName,
                     const QString &hint, void (RegisterOptions::*pick)()) {
        box = new QWidget(entidadeBox);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        edit = codeEdit(box, editName);
        auto *search = new QToolButton(box);
        search->setText(QStringLiteral("..."));
        search->setToolTip(hint);
        name = new QLabel(QStringLiteral("???"), box);
        row->addWidget(edit);
        row->addWidget(search);
        row->addWidget(name, 1);
        connect(search, &QToolButton::clicked, this, pick);
        entidade->addWidget(box);
        box->setVisible(false);
    };
    panel(m_entityPanel, m_entityEdit, m_entityName, "edtEmpresa",
          QStringLiteral("Consulta tabela de Entidades"), &RegisterOptions::pickEntity);
    panel(m_groupPanel, m_groupEdit, m_groupName, "edtGrupo",
          QStringLiteral("Consulta tabela de Grupo de Entidades"), &RegisterOptions::pickGroup);
    m_groupName->clear();
    layout->addWidget(entidadeBox);
    // toggled fires for the button turned off and for the one turned on, so scopeChanged runs
    // twice per switch. It reads every check each time, so both runs end in the same state.
    for (QRadioButton *b : {m_consolidado, m_entidade, m_grupo})
        connect(b, &QRadioButton::toggled, this, [this] { scopeChanged(); });
    // editingFinished comes on Return or when the edit loses focus; groupEditLeft then looks the
    // typed code up.
    connect(m_groupEdit, &QLineEdit::editingFinished, this, &RegisterOptions::groupEditLeft);

    m_linkBox = new QGroupBox(QStringLiteral("Código de Aplicação"), this);
    auto *linkRow = new QHBoxLayout(m_linkBox);
    m_link = new QComboBox(m_linkBox);
    m_link->setObjectName(QStringLiteral("cbVinculo"));
    QFont bold = m_link->font();
    bold.setBold(true);
    m_link->setFont(bold);
    m_nenhuma = new QCheckBox(QStringLiteral("Nenhuma"), m_linkBox);
    m_nenhuma->setChecked(true);
    linkRow->addWidget(m_link, 1);
    linkRow->addWidget(m_nenhuma);
    layout->addWidget(m_linkBox);
    // activated fires only on a choice by the user, not on setCurrentIndex. So refilling in
    // fillLinks, or clearing when Nenhuma is ticked, never unticks Nenhuma.
    connect(m_link, &QComboBox::activated, this, [this](int) { m_nenhuma->setChecked(false); });
    // Unticking leaves the combo as it is, still at -1 after a tick, so no link applies until one
    // is chosen.
    connect(m_nenhuma, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_link->setCurrentIndex(-1);
    });

    m_periodBox = new QGroupBox(QStringLiteral("PERÍODO"), this);
    auto *period = new QHBoxLayout(m_periodBox);
    m_de = new runs::DateEdit(m_periodBox);
    m_ate = new runs::DateEdit(m_periodBox);
    period->addWidget(new QLabel(QStringLiteral("De"), m_periodBox));
    period->addWidget(m_de);
    period->addWidget(new QLabel(QStringLiteral("Até"), m_periodBox));
    period->addWidget(m_ate);
    period->addStretch(1);
    m_periodBox->setVisible(false);
    layout->addWidget(m_periodBox);

    auto *buttons = new QHBoxLayout;
    m_layout = new QPushButton(QStringLiteral("&Layout "), this);
    m_layout->setObjectName(QStringLiteral("btnLayout"));
    m_print = new QPushButton(QStringLiteral("&Imprimir"), this);
    m_print->setObjectName(QStringLiteral("btnImprimir"));
    buttons->addStretch(1);
    buttons->addWidget(m_layout);
    buttons->addWidget(m_print);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Connected last, once every widget tipoChanged touches exists.
    connect(m_tipo, &QComboBox::currentIndexChanged, this, &RegisterOptions::tipoChanged);
}

void RegisterOptions::fillTipos()
{
    // Blocked so that refilling emits no currentIndexChanged. tipoChanged does not run, and the
    // period and link boxes keep their state. The combo ends with nothing chosen, which request()
    // turns into entry 0.
    const QSignalBlocker blocker(m_tipo);
    m_tipo->clear();
    for (const char *t : Tipos)
        m_tipo->addItem(QString::fromUtf8(t));
    m_tipo->setCurrentIndex(-1);
}

void RegisterOptions::fillLinks(const DataSet &cdsVinculo)
{
    // Links are added in record order, so combo index i is record i of cdsVinculo; request() maps
    // the choice back that way. The list ends with nothing chosen, and Nenhuma is not touched.
    const QSignalBlocker blocker(m_link);
    m_link->clear();
    for (int i = 0; i < cdsVinculo.recordCount(); ++i)
        m_link->addItem(cdsVinculo.recordAt(i).value(QStringLiteral("FONTE")).toString());
    m_link->setCurrentIndex(-1);
}

void RegisterOptions::tipoChanged(int index)
{
    // Example: index 7 gives entry 8, which shows the period and focuses "De". Index 4 gives entry
    // 5, which disables the link box, ticks Nenhuma and clears the link. Index -1 gives entry 0,
    // which hides the period and enables the links.
    const int entry = index + 1;
    m_periodBox->setVisible(entry == 8);
    if (entry == 8)
        m_de->lineEdit()->setFocus();
    // Health and education have their own links: no link filter.
    const bool linked = entry == 5 || entry == 6;
    m_linkBox->setEnabled(!linked);
    // For any entry other than 5 and 6 this unticks Nenhuma. A link chosen afterwards then filters
    // at once, while index -1 still yields no link.
    m_nenhuma->setChecked(linked);
    if (linked)
        m_link->setCurrentIndex(-1);
}

void RegisterOptions::scopeChanged()
{
    m_entityPanel->setVisible(m_entidade->isChecked());
    m_groupPanel->setVisible(m_grupo->isChecked());
}

void RegisterOptions::groupEditLeft()
{
    // Three outcomes follow. An empty code clears the label. A code with a description shows that
    // description. Any other code clears the label and opens the group picker.
    const QString code = m_groupEdit->text().trimmed();
    if (code.isEmpty()) {
        m_groupName->clear();
        return;
    }
    if (const std::optional<QString> name = runs::groupDescription(m_conexao, code)) {
        m_groupName->setText(*name);
        return;
    }
    m_groupName->clear();
    // If the picker is cancelled, the typed code stays, with an empty label.
    pickGroup();
}

void RegisterOptions::pickEntity()
{
    runs::TFrmPesquisaEmpresaRestos picker(m_conexao, this);
    // On OK the EMPRESA and NOME of the picked row fill the edit and the label. On cancel both
    // keep what they had, and focus returns to the edit either way.
    if (m_showPicker(picker) == QDialog::Accepted) {
        const runs::Picked p = runs::pickedRow(picker.cdsEntidade(), QStringLiteral("EMPRESA"),
                                               QStringLiteral("NOME"));
        m_entityEdit->setText(p.code);
        m_entityName->setText(p.name);
    }
    m_entityEdit->setFocus();
}

void RegisterOptions::pickGroup()
{
    runs::TFLocalizaEmpGrupo picker(m_conexao, this);
    if (m_showPicker(picker) == QDialog::Accepted) {
        const runs::Picked p = runs::pickedRow(picker.cdsLocGrupo(), QStringLiteral("GRUPO"),
                                               QStringLiteral("DESCRICAO"));
        // Reached also from groupEditLeft, that is from inside the edit's editingFinished handler.
        // The edit's signals are silenced only while the picked code is written.
        const QSignalBlocker blocker(m_groupEdit);
        m_groupEdit->setText(p.code);
        m_groupName->setText(p.name);
    }
    // When the picker was cancelled on an unknown code, the next time the edit loses focus the
    // lookup runs again and the picker reopens.
    m_groupEdit->setFocus();
}

RegisterRequest RegisterOptions::request(const DataSet &cdsVinculo) const
{
    RegisterRequest r;
    // Entry 0 when no Tipo is chosen.
    r.entry = m_tipo->currentIndex() + 1;
    r.order = m_numero->isChecked() ? RegisterOrder::Numero : RegisterOrder::Nome;
    // Consolidado leaves the scope as RegisterRequest initializes it.
    if (m_entidade->isChecked())
        r.scope = RegisterRequest::Scope::Entidade;
    else if (m_grupo->isChecked())
        r.scope = RegisterRequest::Scope::Grupo;
    // Both codes are passed whatever the scope, even from hidden panels; the scope says which one
    // counts.
    r.entityCode = m_entityEdit->text();
    r.groupCode = m_groupEdit->text();
    const int link = m_link->currentIndex();
    // The link is filled only when the box is enabled (not entries 5 and 6), Nenhuma is unticked
    // and the index is a record of cdsVinculo. Otherwise the link fields stay as initialized. The
    // bounds check keeps a list left over from a cdsVinculo reopened with fewer rows from reading
    // past its end.
    if (m_linkBox->isEnabled() && !m_nenhuma->isChecked() && link >= 0
        && link < cdsVinculo.recordCount()) {
        const Record row = cdsVinculo.recordAt(link);
        r.vingrupo = row.value(QStringLiteral("VINGRUPO")).toString();
        r.vincodigo = row.value(QStringLiteral("VINCODIGO")).toString();
        r.linkText = row.value(QStringLiteral("FONTE")).toString();
    }
    // Both dates are taken as text for every entry, though only entry 8 shows them.
    r.de = m_de->text();
    r.ate = m_ate->text();
    return r;
}

} // namespace tessela::restos
