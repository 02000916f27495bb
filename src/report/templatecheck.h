// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"

#include <QByteArray>
#include <QStringList>

namespace tessela::report {

class Report;

// The fields a layout reads that the report's pipelines do not have, as "pipeline.FIELD" (an item
// reading a pipeline the report does not have names it too), in the order of the layout.
QStringList unknownFields(const ReportLayout &layout, const Report &report);

// A template loaded for one report: the bytes must hold the template format of a known version
// and name only fields of the report's pipelines. The layout keeps the report's own name (the
// name its stored templates are filed under). Throws TemplateError with the message shown.
ReportLayout loadTemplateFor(const QByteArray &bytes, const Report &report);
ReportLayout loadTemplateFileFor(const QString &fileName, const Report &report);

} // namespace tessela::report
