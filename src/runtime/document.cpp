// document.cpp: publication of shown documents into the session's UI state.
#include "runtime/document.h"

#include <atomic>

#include "runtime/thread.h"
#include "runtime/window.h"

namespace rt {

namespace {
// Stamps each shown document with a process-wide id, its thread and its window, then hands it
// either to the thread's UI channel or, when there is none, to a per-thread list. The path
// overload only fills a DocumentState and forwards it. The relaxed counter gives unique ids but
// orders nothing else between threads.
std::atomic<uint64_t> g_next_document{1};
ThreadSlot<std::vector<DocumentState>> t_documents;
}  // namespace

uint64_t show_document(DocumentState document) {
    auto& tu = detail::thread_ui();
    document.id = g_next_document.fetch_add(1, std::memory_order_relaxed);
    document.thread = tu.thread ? tu.thread : static_cast<int>(thread_number());
    document.window = tu.stack.empty() ? 0 : tu.stack.back()->id();
    if (document.copies < 1) document.copies = 1;
    bool allowed = document.direct || document.permission != 0;
    document.printable = allowed;
    document.downloadable = allowed;
    // Taken before either branch moves the document away, since a moved-from object is not read
    // again.
    uint64_t id = document.id;
    if (tu.channel)
        tu.channel->publish_document(std::move(document));
    else
        t_documents->push_back(std::move(document));
    return id;
}

uint64_t show_document(std::string path, std::string title, long permission) {
    DocumentState d;
    d.path = std::move(path);
    d.title = std::move(title);
    d.permission = permission;
    return show_document(std::move(d));
}

const std::vector<DocumentState>& thread_documents() {
    return *t_documents;
}

void clear_thread_documents() {
    t_documents->clear();
}

}  // namespace rt
