/*
 * Gives the one process-wide handle table, built on its first call.
 */
#include "handles.h"

namespace qd {

HandleTable& handles() {
  // Every caller shares this same table, so handles stay unique process-wide.
  static HandleTable table;
  return table;
}

}  // namespace qd
