// SelectQZProjects.cpp: picker of every open project.
// Opened from the host's menu; no procedure of the module calls it.
// Writes nothing; a pick leaves the project in the QZPROJECTS buffer.
#include "debko/lookup/lookup.h"
#include "debko/lookup/projects.h"

namespace debko {

namespace {
const suite::ListWindow kWindow = lookup::project_window("SelectQZProjects");
}  // namespace

void SelectQZProjects() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
