// document.h: documents a procedure shows the user, report previews and
// direct prints. The report engine writes a PDF and calls show_document; the
// session's UI state lists it (UiState::documents) and the host serves the
// file to that session's browser only. Without a session (a unit test calling
// a procedure directly) the calling thread keeps the list itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ui.h"

namespace rt {

// Publishes a document of the calling thread; fills in its id, thread and
// window. A preview offers print and download unless the permission is 0; a
// direct print is always printable. Returns the document's id.
uint64_t show_document(DocumentState document);
uint64_t show_document(std::string path, std::string title, long permission);

// Documents shown by the calling thread while it had no session, oldest first.
const std::vector<DocumentState>& thread_documents();
void clear_thread_documents();

}  // namespace rt
