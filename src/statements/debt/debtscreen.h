#pragma once

#include <QDialog>

namespace tessela {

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

} // namespace debt
} // namespace tessela
