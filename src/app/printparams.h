// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "moduleini.h"

#include <QDialog>

class QCheckBox;

namespace tessela {

// "Parâmetros de Impressão": two switches kept in Tessela.ini ([PARAMIMP] and [PARAMIMPMAT] VER).
class TfrmParamImp : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmParamImp(ModuleIni ini, QWidget *parent = nullptr);

    QCheckBox *directPrint() const { return m_direct; }
    QCheckBox *dotMatrix() const { return m_matrix; }
    // Writes "S" for a checked box and "N" otherwise (what OK does).
    void save();

private:
    ModuleIni m_ini;
    QCheckBox *m_direct = nullptr;
    QCheckBox *m_matrix = nullptr;
};

} // namespace tessela
