#pragma once

// Which connection form a DatabaseFormViewModel serves: the add form, whose
// file takes part in validity, or the edit form, where only the name does.
enum class DatabaseFormMode { add, edit };
