BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps configure build run test bench screenshots printout sim clean

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/app/bolvar

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/bolvar_bench
	./$(BUILD)/bench/bolvar_dxf_bench
	./$(BUILD)/bench/bolvar_form_bench
	./$(BUILD)/bench/bolvar_ui_latency_bench
	./$(BUILD)/bench/bolvar_download_bench
	cmake --build $(BUILD) --target ezdxf_compare

# A simulated bus on a pty for rehearsing without hardware; SIM_FLAGS=--modem puts a modem in
# front of its clock, --card a PC-link card on the pty instead, --udp [HOST:PORT] the card on
# UDP (no pty then), --verbose prints the lines.
SIM_LINK ?= $(HOME)/.cache/bolvar-sim/ttyBUS
sim: build
	mkdir -p $(dir $(SIM_LINK))
	./$(BUILD)/tests/sim/bolvar-sim --bus tests/sim/buses/sample.json \
		$(if $(filter --udp,$(SIM_FLAGS)),,--pty $(SIM_LINK)) $(SIM_FLAGS)

screenshots: build
	./$(BUILD)/tools/screenshots/bolvar_screenshots docs

printout: build
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/tools/printout/bolvar_sample_printout docs/sample-printout.pdf

clean:
	rm -rf $(BUILD)
