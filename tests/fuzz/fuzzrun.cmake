# What both builds of the fuzzer's entry share: the model player's sources
# compiled in with the fake GL (sarvell_fuzzrun), and the inputs made with
# lib3ds (sarvell_fuzzinputs). Needs the targets sarvell_model and
# sarvell_modelfixtures. Neither links a GL library: fakegl.cpp defines the
# entry points the model player calls.
set(fuzz_dir ${CMAKE_CURRENT_LIST_DIR})

get_target_property(model_sources sarvell_model SOURCES)
get_target_property(model_dir sarvell_model SOURCE_DIR)
list(TRANSFORM model_sources PREPEND "${model_dir}/" REGEX "^[^/]")

add_library(sarvell_fuzzrun OBJECT ${fuzz_dir}/fakegl.cpp ${fuzz_dir}/modelrun.cpp ${model_sources})
target_include_directories(sarvell_fuzzrun PUBLIC ${fuzz_dir} ${model_dir})
target_link_libraries(sarvell_fuzzrun PUBLIC lib3ds::lib3ds)

add_library(sarvell_fuzzinputs STATIC ${fuzz_dir}/fuzzinputs.cpp)
target_link_libraries(sarvell_fuzzinputs PUBLIC sarvell_modelfixtures)
