// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chart.h"
#include "money.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tessela {
class DataSet;
namespace sql {
class Connection;
}
} // namespace tessela

namespace tessela::situacao {

// The economic-financial report of the exercise: every figure it prints is read through the data
// unit of the statement that prints it too (Anexo 01: revenue collected and expenditure
// committed by category and group; Anexo 10: the revenue forecasts by heading; Anexo 11: the
// authorised credit of every budget line; Anexo 09: the expenditure by function; the balance
// analysis: the closing balances of the financial accounts and the patrimonial variations; the
// restos summary: cash and restos by entity and resource link), and put together here.

// One heading of the revenue classification at level 1 (category) or 2 (origin).
struct ReceitaLinha
{
    QString codigo; // "1100.00.00.00"
    QString nome;
    int nivel = 1;
    Money previsaoInicial, previsaoAtualizada, arrecadada;
};

// The expenditure of one category and group of nature, or of one function.
struct DespesaLinha
{
    QString categoria; // "3", "4"; empty for a function
    QString codigo;    // the group ("1" … "6") or the function ("10")
    QString nome;
    Money autorizada, empenhada, paga;
};

// Cash and restos a pagar of one resource link over the scope's entities (restos summary): the
// restos are the rows section 6 counts, inscribed of the exercise and of earlier ones still to
// pay, never a row withdrawn from the inscription.
struct VinculoLinha
{
    QString grupo, codigo, nome;
    Money disponivel, restosAPagar;
};

// The restos a pagar: inscribed at the closing of the exercise (FRESPA), and those of earlier
// exercises paid and cancelled during it, processados and não processados apart.
struct RestosFiguras
{
    bool apurados = false; // FRESPA holds the computation; otherwise the inscription is unknown
    Money inscritosProcessados, inscritosNaoProcessados;
    // Restos of earlier exercises still to pay at the closing (FRESPA's extra-budgetary rows).
    Money anterioresProcessados, anterioresNaoProcessados;
    Money pagosProcessados, pagosNaoProcessados;
    Money canceladosProcessados, canceladosNaoProcessados;
};

// The closing balances the balance statements print, in the scope of the ledger closing only.
struct BalancoFiguras
{
    bool disponivel = false;
    QString motivo;                           // why not, when not
    Money ativoFinanceiro, passivoFinanceiro; // 310000, 320000
    Money variacoesAtivas, variacoesPassivas; // the DVP's two sides, as the analysis sums them
};

// The key figures of one exercise, for the evolution.
struct Indicadores
{
    int exercicio = 0;
    bool encontrado = true; // false: no database of that exercise beside this one
    QString falha;          // why a database that is there could not be read
    Money receita, despesa;
    Money resultado() const { return receita - despesa; }
    Money disponivel;
    std::optional<Money> restos; // restos a pagar to pay; nullopt when FRESPA was not computed
    // False when the cash and the restos of that database are its closing's while the report
    // compares an earlier date of each year (a partial period): printed "—".
    bool saldosNaData = true;
};

// Everything the report reads, by source.
struct SituacaoFontes
{
    int exercicio = 0;
    QDate fim;
    // Anexo 01.
    Money receitaCorrente, receitaCapital, despesaCorrente, despesaCapital;
    // Anexo 10 (levels 1 and 2) and its totals over every line.
    std::vector<ReceitaLinha> receitas;
    Money previsaoInicial, previsaoAtualizada, arrecadadaAnexo10;
    std::vector<DespesaLinha> grupos;  // by category and group, in code order (9: the reserve)
    std::vector<DespesaLinha> funcoes; // by function, in code order
    std::vector<VinculoLinha> vinculos;
    RestosFiguras restos;
    BalancoFiguras balanco;
    std::vector<Indicadores> anteriores; // year − 1 first, up to five

    // The period does not end on 31 December: the evolution compares the same period of each
    // year.
    bool periodoParcial() const { return fim.isValid() && fim != QDate(exercicio, 12, 31); }
    Money receita() const { return receitaCorrente + receitaCapital; }
    Money despesa() const { return despesaCorrente + despesaCapital; }
    Money disponivel() const;
    std::optional<Money> restosAPagar() const;
    Indicadores indicadores() const;
};

// One quotient of public accounting; its value is nullopt when the denominator is zero or the
// figures are not available (printed "—").
struct Quociente
{
    QString nome;
    QString formula;
    Money numerador, denominador;
    bool disponivel = true;
    std::optional<double> valor() const;
};

// One printed line of a section: its text and amounts (nullopt: blank), and its kind.
struct Linha
{
    enum class Tipo { Valor, Total, Quociente, Nota };
    Tipo tipo = Tipo::Valor;
    QString descricao;
    std::vector<std::optional<Money>> valores;
    bool indisponivel = false; // a quotient without a value: "—" in its last column
    QStringList textos; // per column, a text printed in place of a blank amount ("não apurado")
};

struct Secao
{
    QString titulo;
    QStringList colunas; // the captions of the amount columns, at most six
    std::vector<Linha> linhas;
};

// A chart, printed after the section (its number, from 1) whose figures it draws.
struct Grafico
{
    int secao = 0;
    report::ChartData dados;
};

struct Situacao
{
    std::vector<Secao> secoes;
    std::vector<Quociente> quocientes;
    std::vector<Grafico> graficos;
};

// The report from its sources: the sections in print order, the quotients (their formulas are
// the footnotes of their section) and the charts, drawn from the same figures as the tables.
Situacao montaSituacao(const SituacaoFontes &fontes);

// The extras of the report's JSON twin: "graficos" — per chart its "titulo", "tipo" ("barras" or
// "linhas"), "rotulos" and "series" (each "nome" and "valores", null where there is no value) —
// and "quocientes" — per quotient "nome", "formula", "numerador", "denominador" and "valor"
// (null when it has none).
QJsonObject situacaoJson(const Situacao &situacao);

// A share as a percentage with two decimals (0 when the whole is zero).
Money percentual(Money parte, Money todo);

// The rows the layout prints, one per line of every section: SECAO (its number), TITULO, TIPO
// ("C" the column captions, "V" a value, "T" a total, "Q" a quotient, "N" a note), DESCRICAO,
// the captions C1 … C6 (caption rows), the amounts A1 … A6 (money, null when blank) and the texts
// X1 … X6 printed in place of a blank amount.
void defineLinhasFields(DataSet &linhas);
void fillLinhas(DataSet &linhas, const Situacao &situacao);

inline constexpr int Colunas = 6;

} // namespace tessela::situacao
