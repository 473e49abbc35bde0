#include "entry/EntryEditor.h"

#include "host/HostServices.h"

EntryEditor::EntryEditor(HostServices& host, ModuleContext& context, ModuleValues& values,
                         ScheduleViews& views)
    : host_(host), context_(context), values_(values), views_(views) {
    // Made at start-up, before any staff number is known.
    host_.traceWithoutContext("008_1003_001");
}

EntryEditor::~EntryEditor() = default;

void EntryEditor::open() {}
