// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "packagepairs.h"
#include "sitewriter.h"
#include "statementspackage.h"

#include <cstdio>
#include <vector>

namespace tessela {

class Tdm;

namespace runs {

// The package as a static site (--formats …,html): DIR/site/index.html with every scope and
// statement, the date and SHA-256 of each PDF's publication read from the audit, and the identity
// checks of CHECKS.txt with their result; a page per statement from its JSON twin
// (site/sitewriter.h). Says on `out` where the site is, or why it could not be written; false
// then.
// An identity check as the site lists it: its result and its text without the result's word.
site::SiteCheck siteCheck(const QString &subject, const IdentityCheck &check);

bool writePackageSite(Tdm &dm, const PackageOptions &options, const std::vector<PackageJob> &jobs,
                      const std::vector<JobRecord> &records,
                      const std::vector<PackageResult> &results,
                      const std::vector<PackagePair> &pairs,
                      const std::vector<std::vector<IdentityCheck>> &checksOfPairs, std::FILE *out);

} // namespace runs
} // namespace tessela
