// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"
#include "layoutstore.h"
#include "previewdialogs.h"
#include "previewwindow.h"
#include "tdmrelatorios.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QLabel;
class QTreeWidget;
class QVBoxLayout;

namespace tessela {

class Interaction;
class Tdm;

namespace report {
class Report;
} // namespace report

namespace templates {

// The template manager ("VELQ 8.0", "   GERENCIADOR DE RELATÓRIOS"): the stored layouts of one
// form key and report (the built-in layout's name), listed with their date and default mark; the
// selected one previewed with the working report's data; actions to include, edit in the designer,
// delete, rename, copy, save to and load from a file, mark as default and go back to the original
// layout. Rows supplied by the maker (CHAVE_VESTRANI) are never changed, renamed or deleted. Every
// action saves at once in one transaction; a failed save is shown and changes nothing.
class TFRelatorio : public QDialog
{
    Q_OBJECT

public:
    TFRelatorio(Tdm &dm, Interaction &interaction, const QString &formKey,
                report::ReportLayout original, report::Report &working,
                TdmRelatorios::DesignerRunner designer, QWidget *parent = nullptr);
    ~TFRelatorio() override;

    const QString &Formulario() const { return m_formulario; }
    LayoutStore &store() { return m_store; }

    // The listed rows, by name; the selected one.
    QList<StoredLayout> listed() const { return m_store.rows(); }
    std::optional<qint64> selectedKey() const { return m_selected; }
    // Selects a row: its layout goes into the working report and the preview. False when the
    // stored layout does not load (the message was shown, nothing is selected).
    bool select(qint64 key);
    bool selectNamed(const QString &nome);

    void Incluir();
    void Alterar();
    void Excluir();
    void Renomear();
    void Copiar();
    void SalvarEmArquivo();
    void CarregarDeArquivo();
    void Padrao();
    void Original();
    void Ok();

    // The embedded preview (null when nothing is selected) and its zoom steps of 5 %.
    report::PreviewWindow *preview() const { return m_preview; }
    void zoomIn();
    void zoomOut();

    // A row name as a file name: without , . : / \ * - ´ " ( ) [ ] { } |, followed by ".RTM".
    static QString fileNameFor(const QString &nome);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildWindow();
    void refreshList();
    void showPreview();
    void clearPreview();
    std::optional<StoredLayout> selectedRow();
    // A stored or file template checked against the working report's data, under the built-in
    // layout's name. Throws report::TemplateError.
    report::ReportLayout loadFor(const QByteArray &bytes) const;
    std::optional<QString> askName();
    bool refusedForMaker(const StoredLayout &row, const QString &firstLine, bool editHint);
    // Saves and reports nothing more; true on success.
    bool save() { return m_store.save(); }

    Tdm &m_dm;
    Interaction &m_interaction;
    QString m_formulario;
    report::ReportLayout m_original;
    report::Report &m_working;
    TdmRelatorios::DesignerRunner m_designer;
    LayoutStore m_store;
    std::optional<qint64> m_selected;
    report::QtPreviewDialogs m_previewDialogs;

    QTreeWidget *m_list = nullptr;
    QVBoxLayout *m_previewArea = nullptr;
    QPointer<report::PreviewWindow> m_preview;
    QLabel *m_status = nullptr;
};

} // namespace templates
} // namespace tessela
