# The two entry points: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
GENERATOR ?= Ninja

.PHONY: run test deps build build-asan clean

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR)

# Unit and widget tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
build-asan: deps
	cmake -S . -B $(ASAN_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DLUMIVANE_SANITIZE=ON
	cmake --build $(ASAN_DIR)

run: build
	./$(BUILD_DIR)/lumivane

test: build build-asan
	ctest --test-dir $(ASAN_DIR) --output-on-failure --label-exclude e2e
	ctest --test-dir $(BUILD_DIR) --output-on-failure

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
