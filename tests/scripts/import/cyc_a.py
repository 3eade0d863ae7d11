done = False
import cyc_b
b_saw = cyc_b.saw_done
done = True
