# cmake-format's settings for every CMakeLists.txt and *.cmake file (tools/check-format.sh
# checks them): lines of 100 columns like the C++ sources, two blanks of indent, comments kept
# as they are written.

with section("parse"):
    # The project's own function (a name, then the test's sources), and GoogleTest's, whose
    # keywords each start a group of their own.
    additional_commands = {
        "morvelan_test": {"pargs": "1+"},
        "gtest_discover_tests": {
            "pargs": 1,
            "flags": ["NO_PRETTY_TYPES", "NO_PRETTY_VALUES"],
            "kwargs": {
                "EXTRA_ARGS": "+",
                "WORKING_DIRECTORY": 1,
                "TEST_PREFIX": 1,
                "TEST_SUFFIX": 1,
                "TEST_FILTER": 1,
                "TEST_LIST": 1,
                "DISCOVERY_TIMEOUT": 1,
                "XML_OUTPUT_DIR": 1,
                "DISCOVERY_MODE": 1,
                "PROPERTIES": "+",
            },
        },
    }

with section("format"):
    line_width = 100
    tab_size = 2
    # A call that does not fit on one line puts its closing parenthesis on a line of its own.
    dangle_parens = True
    # A call stays on one line (wrapped at the width if need be) up to 6 plain arguments and 3
    # keyword groups, as `find_package(Qt6 COMPONENTS Gui QUIET)`; longer ones, as the lists of
    # sources, take a line each.
    max_pargs_hwrap = 6
    max_subgroups_hwrap = 3
    command_case = "lower"
    keyword_case = "upper"

with section("markup"):
    # Comments are prose of their own: never reflowed or turned into lists.
    enable_markup = False
