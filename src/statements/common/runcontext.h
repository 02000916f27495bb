// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QMap>
#include <QString>

#include <functional>

namespace tessela {

class ConsolidationScope;

namespace report {
class Report;
}

// The run entity's signature record as the frame's DBPAssinatura source shows it: name, role and
// CPF under each of the three signing rules (left, centre, right). Empty when the entity has none.
struct Assinaturas
{
    QString NOME_ESQUERDA, CARGO_ESQUERDA, CPF_ESQUERDA;
    QString NOME_CENTRO, CARGO_CENTRO, CPF_CENTRO;
    QString NOME_DIREITA, CARGO_DIREITA, CPF_DIREITA;
};

// The answers of a statement's declared options: key ("previsao") → value ("inicial").
using OptionValues = QMap<QString, QString>;

// Publication of a printed statement (the data module's SALVA_WEB): code, title, period text and
// the report. Anexo 17 and the balance analysis publish their print themselves through it.
using PublishFunction = std::function<void(const QString &code, const QString &title,
                                           const QString &period, const report::Report &report)>;

// The fields of one statement run, set by the selection dialog (or the batch) before the form is
// created and read by the form while it computes and prints. Names are the dialog's.
struct RunContext
{
    int entry = -1; // index of the statement in the selection list (0 = Anexo 01 … 19 = analysis)

    QString ANOATU; // exercise year (the entity parameters' MEXER) as text
    // Place-and-date line "Cidade/UF, 31 de dezembro de 2024."; empty unless the diary is closed
    // and the user asked for it.
    QString DataFinalDiario;

    bool RegiaoESQ = false;               // left signature block printed
    bool RegiaoCEN = false;               // centre block
    bool RegiaoDIR = false;               // right block
    QString CodEMP = QStringLiteral("0"); // entity whose signatures apply; "0" unless one entity
    Assinaturas assinatura;               // that entity's signature texts

    // Filter clauses appended to the statement's queries: empty, or beginning with " AND " or
    // " WHERE ". R: revenue tables; D: expenditure tables; F: built only by Anexo 11 itself.
    QString VarFILTROR;
    QString VarFILTROD;
    QString VarFILTROF;

    QString Tipo;    // consolidation caption of the run ("CONSOLIDADO", "ENTIDADE: …")
    QString Periodo; // "Finalizado em 31/12/2024" or "Período De 01/01/2024 Até 30/06/2024"
    QString Usuario; // the user code the module was started with

    bool userFilter = false; // the user typed a scope and period of his own
    QString entityCode;      // the typed scope: entity (digits) or empty
    QString groupCode;       // entity group (digits) or empty

    // The statement's declared options as the run answered them; an option the run did not ask
    // (it does not apply to this scope or date) is absent.
    OptionValues options;
    // The answer of an option, or `otherwise` when it was not asked.
    QString option(const QString &key, const QString &otherwise = {}) const
    {
        return options.value(key, otherwise);
    }

    // The filter builder of the run, for the forms that build further clauses themselves
    // (Anexo 11, the balance statements); never null during a run.
    ConsolidationScope *scope = nullptr;
    // Publication, for the forms that publish their own print (Anexo 17, the analysis).
    PublishFunction SALVA_WEB;

    // Sets the exercise, the closing date and the period, and derives their text forms once:
    // without a typed period (invalid dates) the period runs from 1 January of the exercise to the
    // closing date. The only writer of the run's dates.
    void setDates(int exerciseYear, QDate closing, QDate typedStart = {}, QDate typedEnd = {});

    // The run's dates as setDates() set them. Each throws UserError when the run holds no date.
    QDate startDate() const; // the period's first day: the typed one, or 1 January
    QDate endDate() const;   // the period's last day: the typed one, or the closing date
    QDate closing() const;   // the main window's closing date: the ledger closing, or 31 December
    bool hasDates() const { return m_closingDate.isValid(); }

    // The text forms of the dates, for the layouts and SQL clauses that print or use them; empty
    // until setDates().
    const QString &DataINI() const { return m_DataINI; }       // periodStart, "DD.MM.YYYY"
    const QString &DataFIM() const { return m_DataFIM; }       // periodEnd, "DD.MM.YYYY"
    const QString &DATA_FIM() const { return m_DATA_FIM; }     // closing, "DD/MM/" + ANOATU
    const QString &DATA_FINAL() const { return m_DATA_FINAL; } // closing, "MM/DD/YYYY"

    int exercise() const { return ANOATU.toInt(); }
    // Exercises up to 2008 print the old balance models (Anexos 12 to 15).
    bool oldBalanceModel() const { return exercise() <= 2008; }

private:
    QDate m_closingDate;
    QDate m_periodStart;
    QDate m_periodEnd;
    QString m_DataINI;
    QString m_DataFIM;
    QString m_DATA_FIM;
    QString m_DATA_FINAL;
};

} // namespace tessela
