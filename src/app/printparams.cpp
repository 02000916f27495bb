// SPDX-License-Identifier: GPL-3.0-or-later

#include "printparams.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace tessela {

// The dialog keeps its own copy of the ModuleIni. OK saves and then accepts, while Cancel writes
// nothing.
TfrmParamImp::TfrmParamImp(ModuleIni ini, QWidget *parent)
    : QDialog(parent)
    , m_ini(std::move(ini))
{
    setWindowTitle(QStringLiteral("Parâmetros de Impressão"));
    auto *layout = new QVBoxLayout(this);
    m_direct = new QCheckBox(
        QStringLiteral("Habilitar Verificação para Impressão Direta ou Visualizada em Tela ?"),
        this);
    m_matrix = new QCheckBox(QStringLiteral("Imprimir em Impressora Matricial."), this);
    layout->addWidget(m_direct);
    layout->addWidget(m_matrix);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // Saving comes before accept(), so code that reads Tessela.ini once exec() returns already
    // sees the new values.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        save();
        accept();
    });
    // Cancel leaves both keys as they were read when the dialog opened.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each box shows what its key holds: "S" checked, anything else unchecked, so that OK then
    // Cancel on the next opening changes nothing.
    m_direct->setChecked(m_ini.readString(QStringLiteral("PARAMIMP"), QStringLiteral("VER"))
                         == QLatin1String("S"));
    m_matrix->setChecked(m_ini.readString(QStringLiteral("PARAMIMPMAT"), QStringLiteral("VER"))
                         == QLatin1String("S"));
}

// Both keys are written on every save, each in its own load-and-save of the file. A box left
// untouched still rewrites its key, so a key that held anything other than "S" becomes "N" after
// OK.
void TfrmParamImp::save()
{
    m_ini.writeString(QStringLiteral("PARAMIMP"), QStringLiteral("VER"),
                      m_direct->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    m_ini.writeString(QStringLiteral("PARAMIMPMAT"), QStringLiteral("VER"),
                      m_matrix->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

} // namespace tessela
