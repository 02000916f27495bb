// SPDX-License-Identifier: GPL-3.0-or-later

#include "debtscreen.h"

#include "debtstatement.h"
#include "statementpreview.h"
#include "tfrmcadastro.h"
#include "waitwindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace tessela::debt {

DebtScreen::DebtScreen(DebtStatement &form, QWidget *parent)
    : QDialog(parent)
    , m_form(form)
    , m_calculando(new TFRMAUX(this))
{
    setWindowTitle(form.caption());
    m_calculando->hide();

    auto *layout = new QVBoxLayout(this);
    auto *atencao = new QLabel(QStringLiteral("Atenção!"), this);
    QFont bold = atencao->font();
    bold.setBold(true);
    atencao->setFont(bold);
    atencao->setStyleSheet(QStringLiteral("color: #C00000"));
    layout->addWidget(atencao);
    layout->addWidget(new QLabel(
        QStringLiteral("Valores digitados manualmente, independente do vinculo, "), this));
    layout->addWidget(new QLabel(
        QStringLiteral("serão apagados do relatório caso o mesmo seja recalculado!"), this));

    auto *buttons = new QHBoxLayout;
    auto *visualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    visualizar->setObjectName(QStringLiteral("SpeedButton1"));
    auto *digitar = new QPushButton(QStringLiteral("Digitar"), this);
    digitar->setObjectName(QStringLiteral("SpeedButton2"));
    auto *recalcular = new QPushButton(QStringLiteral("Recalcular"), this);
    recalcular->setObjectName(QStringLiteral("Btncalcula"));
    for (QPushButton *b : {visualizar, digitar, recalcular})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // The form calls back with a report and a zoom to preview. The document name is the form's
    // code.
    form.setPreview([this](report::Report &report, int zoom) {
        runs::PreviewSettings settings;
        settings.documentName = m_form.code();
        settings.zoomPercent = zoom;
        runs::showPreview(this, report, settings);
    });
    // The form passes true or false to show or hide the waiting window around its computation.
    form.setCalculando([this](bool shown) {
        m_calculando->setVisible(shown);
        if (shown)
            QApplication::processEvents(); // painted before the computation holds the thread
    });
    connect(visualizar, &QPushButton::clicked, this, [this] { m_form.SpeedButton1Click(); });
    connect(digitar, &QPushButton::clicked, this, [this] { debt::digitar(m_form, this); });
    connect(recalcular, &QPushButton::clicked, this, [this] { m_form.BtncalculaClick(); });
}

DebtScreen::~DebtScreen()
{
    // Both callbacks capture this dialog, so they are cleared before it goes away. Otherwise the
    // form could call into a destroyed dialog.
    m_form.setPreview({});
    m_form.setCalculando({});
}

void digitar(DebtStatement &form, QWidget *parent, const std::function<void(QDialog &)> &show)
{
    // Without a ready working file, nothing is shown.
    if (!form.fileReady())
        return;
    std::unique_ptr<QDialog> grid;
    // Anexo16 uses TFrmCadastro and every other model uses TFrmCadastro17, both over the same
    // working file and interaction.
    if (form.modelo() == Modelo::Anexo16)
        grid = std::make_unique<TFrmCadastro>(form.workingFile(), form.interaction(), parent);
    else
        grid = std::make_unique<TFrmCadastro17>(form.workingFile(), form.interaction(), parent);
    // The dialog is owned here and destroyed on return, so show must finish using it before it
    // returns. Without show, the dialog runs modally.
    if (show)
        show(*grid);
    else
        grid->exec();
}

bool showOwnScreen(Statement &statement, QWidget *parent)
{
    // Returns false for statements that are not a DebtStatement, so the caller can show them some
    // other way.
    auto *form = dynamic_cast<DebtStatement *>(&statement);
    if (!form)
        return false;
    // The dialog lives on the stack and runs modally. Its destructor unhooks the form callbacks
    // once exec returns.
    DebtScreen screen(*form, parent);
    screen.exec();
    return true;
}

} // namespace tessela::debt
