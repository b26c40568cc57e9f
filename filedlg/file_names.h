// The rules by which the file-name dialogs read what the user typed.
#pragma once

#include <string>
#include <string_view>

// A text with '*' or '?' anywhere is a pattern to list, not a name to use.
bool is_pattern(std::string_view text);

// A pattern whose part from its first '.' holds no wildcard makes that part
// the family's default extension: "*.db" gives ".db"; "*.*", "*.r?l" and "*"
// leave it as it was.
void adopt_default_ext(std::string& default_ext, std::string_view pattern);

// A name without any '.' (one in a directory part counts too) gets the
// default extension appended.
void add_default_ext(std::string& name, std::string_view default_ext);
