// SPDX-License-Identifier: GPL-3.0-or-later

#include "publications.h"

#include <iterator>

namespace tessela {

namespace {

// Rows are indexed by the entry passed to publicationOf, with code then title; this index is not
// the annex number. Index 16 holds two empty strings, so Anexo 16 comes back with an empty code,
// which means it is not published. That row keeps every later entry at its position: index 17 is
// still Anexo 17.
const char *const Publications[][2] = {
    {"BAL_ANX01", "ANEXO 01 - Demonstrativo Receita e Despesa Segundo Categoria Econômica"},
    {"BAL_ANX02a", "ANEXO 02 - Receita Segundo as Categorias Economicas"},
    {"BAL_ANX02b", "ANEXO 02 - Despesa Segundo as Categorias Economicas"},
    {"BAL_ANX02c", "ANEXO 02 - Natureza da Despesa por Orgão"},
    {"BAL_ANX02d", "ANEXO 02 - Natureza da Despesa por Unidade"},
    {"BAL_ANX02e", "ANEXO 02 - Natureza da Despesa por SubUnidade"},
    {"BAL_ANX06", "ANEXO 06 - Programa de Trabalho"},
    {"BAL_ANX07",
     "ANEXO 07 - Demonstrativo Funções, SubFunções e Programas por Projeto e Atividade"},
    {"BAL_ANX08", "ANEXO 08 - Demonstrativo Despesa Conforme Vínculo com o Recurso"},
    {"BAL_ANX09", "ANEXO 09 - Demonstrativo Despesa por Orgão e Funções"},
    {"BAL_ANX10", "ANEXO 10 - Comparativo da Receita Orçada / Arrecadada"},
    {"BAL_ANX11", "ANEXO 11 - Comparativo da Despesa Autorizada / Realizada"},
    {"BAL_ANX12", "ANEXO 12 - Balanço Orçamentário"},
    {"BAL_ANX13", "ANEXO 13 - Balanço Financeiro"},
    {"BAL_ANX14", "ANEXO 14 - Balanço Patrimonial"},
    {"BAL_ANX15", "ANEXO 15 - Demonstrativo da Variação Patrimonial"},
    {"", ""},
    {"BAL_ANX17", "ANEXO 17 - Demonstrativo da Dívida Flutuante"},
    {"BAL_ANX18", "ANEXO 18 - Auxilio, Subvenções e Contribuições Concedidas"},
    {"BAL_ANX19", "ANEXO 19 - Balanço e Análise"},
    {"BAL_SITUACAO", "Relatório da Situação Econômico-Financeira"},
};

} // namespace

StatementPublication publicationOf(int entry)
{
    // An entry outside the table's rows (for example -1, or 21 for its 21 rows) gives a default
    // publication with an empty code and title, the same as the unpublished Anexo 16.
    if (entry < 0 || entry >= int(std::size(Publications)))
        return {};
    // The titles hold accented letters written as UTF-8 bytes in the source, so they are read with
    // fromUtf8 and not as Latin-1.
    return {QString::fromUtf8(Publications[entry][0]), QString::fromUtf8(Publications[entry][1])};
}

} // namespace tessela
