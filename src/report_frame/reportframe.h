// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "datapipeline.h"
#include "layout.h"

#include <QString>

namespace tessela::frame {

// The frame every statement report shares. A statement layout starts from frameLayout() (or
// adds the pieces below to its own bands), adds its column headings, groups, detail and totals,
// and at each run calls applyRun() and applyLogoRule().

// --- Number formats of the report fields -----------------------------------------------------
inline const QString FormatoValor = QStringLiteral("#,0.00;-#,0.00"); // every amount by default
inline const QString FormatoValorParenteses
    = QStringLiteral("#,0.00;(#,0.00)");                   // 2009 group totals
inline const QString FormatoDigito = QStringLiteral("0."); // a classification digit and its point
inline const QString FormatoDoisDigitos = QStringLiteral("00."); // two digits and a point
inline const QString FormatoInteiro = QStringLiteral("0");

// --- The frame's data sources ------------------------------------------------------------------
// ppCliente: the entity record (CADCLI: CLNT1, ENDERE, CGC, MEXER, RODAPE …).
inline const QString PipelineCliente = QStringLiteral("Cliente");
// ppLogo: the coat of arms (LOGO picture, MOSTRA "S" = print it).
inline const QString PipelineLogotipo = QStringLiteral("Logotipo");
// The run entity's signatures (NOME_, CARGO_, CPF_ + ESQUERDA, CENTRO, DIREITA).
inline const QString PipelineAssinatura = QStringLiteral("DBPAssinatura");

// --- Fonts ------------------------------------------------------------------------------------
inline const QString FonteDraft = QStringLiteral("Draft 10cpi"); // entity name, titles, signatures
inline const QString FonteRoman = QStringLiteral("Roman 20cpi"); // data, headings, ENDERE, CGC
inline const QString FonteTahoma = QStringLiteral("Tahoma");     // landscape caption
inline const QString FonteArial = QStringLiteral("Arial");       // landscape page number
// The data font of the statements at a size.
inline report::FontSpec roman(double pointSize, bool bold = false)
{
    return report::FontSpec{FonteRoman, pointSize, bold, false, false};
}

// --- Page set-ups -------------------------------------------------------------------------------
enum class FrameFamily {
    Landscape,       // A4 landscape: Anexo 01 and the 2009-model statements
    Portrait,        // Letter portrait: Anexos 02A to 18 (but 11 and 16), analysis, restos
    LetterLandscape, // Letter landscape: Anexos 11 and 16
};
// 6.35 mm on every side; leftMargin replaces the left one (11.35 in some layouts).
report::PageSetup pageSetup(FrameFamily family, double leftMargin = 6.35);

// --- Page header --------------------------------------------------------------------------------
// The entity block at (0, top) of the band: the picture LOGO at the left; to its right CLNT1
// (bold 12 pt), ENDERE and CGC (8 pt); on the CGC line, further right, "Exercício:" and MEXER.
// Returns the height it takes.
double addEntityBlock(report::Band &band, FrameFamily family, double top = 0);

// The consolidation caption label (PPTIPO, or PPTIP1 … PPTIP4, PPTIPO5): italic Tahoma centred
// across the page in the landscape families, bold 10 pt Draft in portrait. Its design text is
// always replaced at the run by Tipo.
report::ReportItem consolidationCaption(FrameFamily family, double width, double top,
                                        const QString &name = QStringLiteral("PPTIPO"));

enum class PageNumberStyle {
    PageOfCount, // "Pag. 01 de 12" (Arial 10 pt): the landscape layouts
    Short,       // "pag 01" (Roman 20cpi 8 pt): some portrait layouts
    Plain,       // "1" (Roman 20cpi 8 pt): the other portrait layouts
};
// Right-aligned, ending at the right edge of a band `width` wide.
report::ReportItem pageNumber(PageNumberStyle style, double width, double top);

// The statement's title in capitals: landscape families, bold 12 pt centred between two
// full-width rules; portrait, bold 10 pt at the left under the entity block. Returns the height.
double addTitle(report::Band &band, FrameFamily family, const QString &title, double width,
                double top);

// --- Page footer and summary
// ---------------------------------------------------------------------- A full-width rule and,
// when asked (Anexos 02A to 02E), RODAPE (8 pt) under it.
void setFooter(report::Band &pageFooter, double width, bool withRodape);

// DtFinal centred across the page (8 pt; empty prints nothing) and under it the three signature
// regions ppRegionESQ, ppRegionCEN, ppRegionDIR (hidden in the design): each a signing rule and,
// 1.6 mm under it, name, then role 3.7 mm lower, then CPF 3.7 mm lower, centred, 8 pt.
// Portrait: blocks 58 mm wide at 20.9, 79.4, 138.1 mm, rule 54 mm; landscape families: 80.4 mm
// wide at 15.6, 102.1, 188.1 mm, rule 73.6 mm. Returns the height it takes.
double addClosing(report::Band &summary, FrameFamily family, double width, double top);

// A whole frame: page set-up, page header (entity block, caption, page number, title), page
// footer and a summary holding the closing. Statement layouts add their own bands to it.
report::ReportLayout frameLayout(FrameFamily family, const QString &title, PageNumberStyle numbers,
                                 bool withRodape = false);

// --- Per run ----------------------------------------------------------------------------------
// What every statement sets on its frame at creation: the signature switches, the place-and-date
// line, the consolidation caption of the main window and, when the run's period is not the
// closing's, the period ("Período: 01/01/2024 a 30/06/2024").
struct FrameRun
{
    bool RegiaoESQ = false;
    bool RegiaoCEN = false;
    bool RegiaoDIR = false;
    QString DataFinalDiario;
    QString Tipo;
    QString Periodo; // empty for a run over the closing's period
};
// The period line (ppPeriodo, 8 pt) goes under the exercise of the entity block, right-aligned
// with it; in a page header without the entity block, at the right of the consolidation caption.
void applyRun(report::ReportLayout &layout, const FrameRun &run);

// The logo rule: the forms that handle the preview's creation show the picture only when
// MOSTRA is "S"; the others (Anexo 01, the 2009 model) always print it. Applies to every LOGO
// picture of the layout alike.
bool logoShown(const report::DataPipeline *logo, bool byMostra);
void applyLogoRule(report::ReportLayout &layout, const report::DataPipeline *logo, bool byMostra);

} // namespace tessela::frame
