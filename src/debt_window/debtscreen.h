// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

#include <functional>

namespace tessela {

class Statement;
class TFRMAUX;

namespace debt {

class DebtStatement;

// The modal window of a debt statement: the form's caption, the notice "Atenção!" that a
// recomputation discards every typed value, and the buttons "Visualizar", "Digitar" and
// "Recalcular". While it is open the form previews in a preview window and shows the "Calculando"
// window while it computes.
class DebtScreen : public QDialog
{
    Q_OBJECT

public:
    DebtScreen(DebtStatement &form, QWidget *parent = nullptr);
    ~DebtScreen() override;

    TFRMAUX *calculando() const { return m_calculando; }

private:
    DebtStatement &m_form;
    TFRMAUX *m_calculando;
};

// "Digitar": without a working file computes it first (DebtStatement::fileReady); then the entry
// grid of the form (TFrmCadastro for Anexo 16, TFrmCadastro17 for Anexo 17) over its working
// file, shown by `show` (modally when none) and released when it closes.
void digitar(DebtStatement &form, QWidget *parent = nullptr,
             const std::function<void(QDialog &grid)> &show = {});

// Shows the screen of a form worked through a screen of its own, modally; false when the
// statement has none (it prints to the preview instead).
bool showOwnScreen(Statement &statement, QWidget *parent);

} // namespace debt
} // namespace tessela
