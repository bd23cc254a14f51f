/*
 * Defines the run-wide tables declared in the header, and gives each file the run only reads the
 * name its messages call it by.
 */
#include "model/model_run.h"

#include "model/tables.h"

namespace drelm {

DRELM_ZERO_TABLE(RUNCTL_T, RUNCTL);
DRELM_ZERO_TABLE(CURCTL_T, CURCTL);
DRELM_TABLE(TIMBLK_T, TIMBLK);
DRELM_TABLE(FNAMES_T, FNAMES);
DRELM_ZERO_TABLE(RUNCONST_T, RUNCONST);
DRELM_TABLE(RUNTTL_T, RUNTTL);

const char* readFileRole(int unit) {
  switch (unit) {
    case U_NAMES: return "THE NAMES FILE";
    case U_INPUT: return "THE INPUT DATA FILE";
    case U_STOP: return "THE STOP-REQUEST FILE";
    case U_MCTEXT: return "THE MOMENT-CURVATURE TEXT";
    // Every other unit, the written files included, gets an empty string.
    default: return "";
  }
}

}  // namespace drelm
