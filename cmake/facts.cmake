# The facts of facts.json as CMake variables, for the builds to hand on: to C++ as compile
# definitions, to the page's files as they are configured into the build tree. A change there
# configures the tree again.
set(XLIST_FACTS_FILE ${PROJECT_SOURCE_DIR}/facts.json)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${XLIST_FACTS_FILE})
file(READ ${XLIST_FACTS_FILE} xlist_facts)

# The classic frame, where the window system draws none: its sides and bottom, and its top with
# the title bar (XLIST_FRAME_TOP), in pixels.
string(JSON XLIST_FRAME_SIDE GET "${xlist_facts}" classic_frame side)
string(JSON XLIST_FRAME_TOP GET "${xlist_facts}" classic_frame top)
math(EXPR XLIST_TITLE_BAR "${XLIST_FRAME_TOP} - ${XLIST_FRAME_SIDE}")
set(XLIST_FRAME_DEFINITIONS XLIST_FRAME_SIDE=${XLIST_FRAME_SIDE} XLIST_FRAME_TOP=${XLIST_FRAME_TOP})

# The page's box keeps its lines in blocks, and its blocks in groups.
string(JSON XLIST_LINES_PER_BLOCK GET "${xlist_facts}" memo_blocks lines_per_block)
string(JSON XLIST_BLOCKS_PER_GROUP GET "${xlist_facts}" memo_blocks blocks_per_group)
math(EXPR XLIST_LINES_PER_GROUP "${XLIST_LINES_PER_BLOCK} * ${XLIST_BLOCKS_PER_GROUP}")
string(JSON XLIST_MEMO_BLOCKS_JSON GET "${xlist_facts}" memo_blocks)

# The page's: the name of its offline cache, its security policy.
string(JSON XLIST_OFFLINE_CACHE GET "${xlist_facts}" offline_cache)
string(JSON XLIST_PAGE_POLICY GET "${xlist_facts}" page_policy)

# The browser engines the page is tested and measured in.
string(JSON engine_count LENGTH "${xlist_facts}" browser_engines)
set(XLIST_BROWSER_ENGINES)
math(EXPR last_engine "${engine_count} - 1")
foreach(index RANGE ${last_engine})
  string(JSON engine GET "${xlist_facts}" browser_engines ${index})
  list(APPEND XLIST_BROWSER_ENGINES ${engine})
endforeach()
