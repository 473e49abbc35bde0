#include "entry/EntryEditor.h"

#include "module/ModuleState.h"

EntryEditor::EntryEditor(ModuleState& module) : module_(module) {
    // Made at start-up, before any staff number is known.
    module_.host.traceWithoutContext("008_1003_001");
}

EntryEditor::~EntryEditor() = default;
