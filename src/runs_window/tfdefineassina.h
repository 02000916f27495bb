// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "signaturestore.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessela {

class Interaction;

namespace sql {
class Connection;
}

namespace runs {

// The TABEMPRESA columns that fill a block for a role of "Redefinir para:" (1 "AUTORIDADE" …
// 5 "SECRETÁRIO DE FINANÇAS"); empty names for 0.
struct RoleColumns
{
    QString nome;
    QString cargo;
    QString cpf;
};
RoleColumns roleColumns(int role);
QStringList roleNames(); // the six entries of the list, the first blank

// "Definições de Assinaturas para os Relatórios": the three signature blocks of one entity, each
// with its switch, role list and texts; "Confirmar" saves them to the store.
class TFDefineAssina : public QDialog
{
    Q_OBJECT
public:
    // VarCodEMP: the entity as typed; VarPERI: the period month (kept, not used).
    TFDefineAssina(sql::Connection &connection, SignatureStore &store, Interaction &interaction,
                   const QString &VarCodEMP, const QString &VarPERI = {},
                   QWidget *parent = nullptr);

    const QString &VarCodEMP() const { return m_codEmp; }
    const QString &VarPERI() const { return m_peri; }
    QString header() const;

    // The blocks as the dialog shows them (0 left, 1 centre, 2 right).
    SignatureBlock block(int side) const;
    // A role chosen in a block's "Redefinir para:" list.
    void chooseRole(int side, int role);
    // "Confirmar".
    void Confirmar();

private:
    struct BlockControls
    {
        QCheckBox *check = nullptr;
        QComboBox *combo = nullptr;
        QLineEdit *nome = nullptr;
        QLineEdit *cargo = nullptr;
        QLineEdit *cpf = nullptr;
    };
    void buildBlock(int side, const QString &title, const QString &suffix, QWidget *parent);
    void loadBlock(int side, bool withList);
    void setBlock(int side, const SignatureBlock &b, bool withList);

    sql::Connection &m_connection;
    SignatureStore &m_store;
    Interaction &m_interaction;
    QString m_codEmp; // normalised
    QString m_peri;
    QLabel *m_labEmp = nullptr;
    BlockControls m_blocks[3];
};

} // namespace runs
} // namespace tessela
